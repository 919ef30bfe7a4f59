#include "persistence/sql_service.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace cf::persistence {
namespace {

// Per thread: each thread plays its own game.
thread_local SQLService* registered = nullptr;

// "Cake12" → 12: the text with every "Cake" removed, read as a decimal integer.
std::optional<std::int32_t> RecipeNumber(std::string_view cakeID) {
    std::string digits;
    constexpr std::string_view prefix = "Cake";
    for (std::size_t at = 0; at < cakeID.size();) {
        if (cakeID.substr(at, prefix.size()) == prefix) {
            at += prefix.size();
        } else {
            digits += cakeID[at++];
        }
    }
    std::int32_t number = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    // The whole remainder must be one number that fits 32 bits. "Cake" leaves no digits, "Cake3b"
    // stops at the "b", and a number that is too large sets an error; all three give nothing.
    if (error != std::errc() || stop != end || digits.empty()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

// An instance that comes second leaves dataService_ null, and the DataService passed to it is
// destroyed with the parameter.
SQLService::SQLService(std::unique_ptr<DataService> dataService) {
    if (registered != nullptr) {
        cf::log::Info("SQLService: an instance already exists; the new one stays idle");
        return;
    }
    registered = this;
    dataService_ = std::move(dataService);
}

SQLService::~SQLService() {
    // An idle instance may be destroyed while the registered one lives on, and must not clear its
    // registration.
    if (registered == this) {
        registered = nullptr;
    }
}

SQLService* SQLService::instance() {
    return registered;
}

std::unique_ptr<SQLService> SQLService::Create(const DatabaseLocation& location,
                                               prefs::Preferences& store) {
    if (registered != nullptr) {
        cf::log::Info("SQLService: an instance already exists; not opening the database again");
        return nullptr;
    }
    auto service = std::make_unique<SQLService>(OpenDataService(location));
    // A win saved in the preferences whose ingredients a kill kept from the database.
    ApplyPendingAmounts(store, service.get());
    return service;
}

RowList<CakeShopExterior> SQLService::GetExteriorDBList() {
    return dataService_ ? dataService_->GetExteriorsListData() : RowList<CakeShopExterior>();
}

RowList<CakeShopExterior> SQLService::GetExteriorDBUsing() {
    return dataService_ ? dataService_->GetExteriorsUsing() : RowList<CakeShopExterior>();
}

std::optional<CakeShopExterior> SQLService::GetExterior(std::string_view extID) {
    return dataService_ ? dataService_->GetExteriorData(extID) : std::nullopt;
}

void SQLService::AddExterior(const CakeShopExterior& record) {
    if (dataService_) {
        dataService_->InsertExteriorData(record);
    }
}

void SQLService::EditExterior(const CakeShopExterior& record) {
    if (dataService_) {
        dataService_->UpdateDB(record);
    }
}

void SQLService::RemoveExterior(const CakeShopExterior& record) {
    if (dataService_) {
        dataService_->RemoveExteriorData(record);
    }
}

std::optional<CakeShop> SQLService::GetBuildingData(std::string_view shopID) {
    return dataService_ ? dataService_->GetCakeShopData(shopID) : std::nullopt;
}

RowList<CakeShop> SQLService::GetBuildings() {
    return dataService_ ? dataService_->GetCakeShopListData() : RowList<CakeShop>();
}

// Stores the record as given; the caller must already have set the new Level and kept the ID of
// the row it read.
void SQLService::UpgradeBuilding(const CakeShop& record) {
    if (dataService_) {
        dataService_->UpdateDB(record);
    }
}

std::optional<CakeElementCollect> SQLService::GetElementData(std::string_view elementID) {
    if (!dataService_) {
        return std::nullopt;
    }
    return dataService_->GetElementData(elementID);
}

RowList<CakeElementCollect> SQLService::GetElements() {
    return dataService_ ? dataService_->GetElementListData() : RowList<CakeElementCollect>();
}

void SQLService::UpdateElementData(const CakeElementCollect& record) {
    if (dataService_) {
        dataService_->UpdateDB(record);
    }
}

void SQLService::SetElementAmounts(const std::vector<PendingAmount>& amounts) {
    if (dataService_) {
        dataService_->SetElementAmounts(amounts);
    }
}

std::optional<CakeShopRecipe> SQLService::GetCakeRecipe(std::string_view cakeID) {
    return dataService_ ? dataService_->GetCakeData(cakeID) : std::nullopt;
}

RowList<CakeShopRecipe> SQLService::GetCakeRecipes() {
    return dataService_ ? dataService_->GetCakeData() : RowList<CakeShopRecipe>();
}

CakeShopRecipe SQLService::GetLastCakeRecipe() {
    CakeShopRecipe last{.ID = 1, .CakeID = "Cake1", .Level = 0};
    std::int32_t lastNumber = 1;
    // Making the list reads nothing yet; the query runs once, when the loop below asks for its
    // beginning.
    const RowList<CakeShopRecipe> rows =
        dataService_ ? dataService_->GetCakeData() : RowList<CakeShopRecipe>();
    for (const CakeShopRecipe& row : rows) {
        const auto number = RecipeNumber(row.CakeID);
        if (!number) {
            cf::log::Error("CakeShopRecipe row " + std::to_string(row.ID) + ": CakeID \"" +
                           row.CakeID + "\" is not \"Cake\" and a number; skipped");
            continue;
        }
        // Starting from 1 with >= lets a stored "Cake1" replace the default, so its real ID and
        // Level are returned. For the rows "Cake1", "Cake3", "Cake2", last moves to "Cake1", then
        // "Cake3", and stays there because 2 is below 3. A number below 1 is never chosen.
        if (*number >= lastNumber) {
            last = row;
            lastNumber = *number;
        }
    }
    return last;
}

void SQLService::AddCakeRecipe(const CakeShopRecipe& record) {
    if (dataService_) {
        dataService_->AddCakeData(record);
    }
}

void SQLService::UpdateCakeRecipe(const CakeShopRecipe& record) {
    if (dataService_) {
        dataService_->UpdateDB(record);
    }
}

void SQLService::ClearDatabase() {
    if (dataService_) {
        dataService_->ClearData();
    }
}

}  // namespace cf::persistence
