#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "persistence/data_service.h"
#include "persistence/database_file.h"
#include "persistence/pending_amounts.h"
#include "persistence/records.h"
#include "persistence/row_list.h"

namespace cf::persistence {

// The one long-lived database service of a run. The first one made registers as `instance` and
// stays registered until destroyed; a later one never takes over and keeps no DataService.
// Without a DataService every query returns nothing and every change does nothing.
class SQLService {
public:
    explicit SQLService(std::unique_ptr<DataService> dataService);
    ~SQLService();
    SQLService(const SQLService&) = delete;
    SQLService& operator=(const SQLService&) = delete;

    static SQLService* instance();

    // Opens the player's database (see OpenDataService) for the registered service. Returns
    // nothing, without touching the file, when an instance already exists. Amounts of a win that
    // `store` journalled but the database never got are applied first.
    static std::unique_ptr<SQLService> Create(const DatabaseLocation& location,
                                              prefs::Preferences& store);

    bool IsInstance() const { return instance() == this; }
    bool HasDataService() const { return dataService_ != nullptr; }

    RowList<CakeShopExterior> GetExteriorDBList();
    RowList<CakeShopExterior> GetExteriorDBUsing();
    std::optional<CakeShopExterior> GetExterior(std::string_view extID);
    void AddExterior(const CakeShopExterior& record);
    void EditExterior(const CakeShopExterior& record);
    void RemoveExterior(const CakeShopExterior& record);

    std::optional<CakeShop> GetBuildingData(std::string_view shopID);
    RowList<CakeShop> GetBuildings();
    void UpgradeBuilding(const CakeShop& record);

    // Nothing only without a DataService; a missing row throws DatabaseError.
    std::optional<CakeElementCollect> GetElementData(std::string_view elementID);
    RowList<CakeElementCollect> GetElements();
    void UpdateElementData(const CakeElementCollect& record);
    // Sets each named ingredient's Amount, all in one transaction; a name without its row throws
    // DatabaseError and changes nothing.
    void SetElementAmounts(const std::vector<PendingAmount>& amounts);

    std::optional<CakeShopRecipe> GetCakeRecipe(std::string_view cakeID);
    RowList<CakeShopRecipe> GetCakeRecipes();
    // The stored recipe with the highest number in its CakeID, the later row winning a tie; with
    // no rows an unstored default: ID 1, "Cake1", Level 0.
    CakeShopRecipe GetLastCakeRecipe();
    void AddCakeRecipe(const CakeShopRecipe& record);
    void UpdateCakeRecipe(const CakeShopRecipe& record);

    void ClearDatabase();

private:
    std::unique_ptr<DataService> dataService_;
};

}  // namespace cf::persistence
