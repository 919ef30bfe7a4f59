#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/pending_amounts.h"
#include "persistence/records.h"
#include "persistence/row_list.h"

namespace cf::persistence {

namespace sqlite {
class Connection;
}

// Typed operations over the four tables of one database file. Lookups by text compare exactly;
// "first row" means the lowest `ID`. SQLite failures throw DatabaseError.
class DataService {
public:
    // Opens the file read-write, creating it when absent; throws DatabaseError when SQLite cannot.
    explicit DataService(const std::filesystem::path& path);
    ~DataService();
    DataService(const DataService&) = delete;
    DataService& operator=(const DataService&) = delete;

    const std::string& File() const;

    // Why the file cannot serve as the game's database (failed quick_check, a missing table or
    // column), or nothing when it is sound. Throws DatabaseError when the file is not a database.
    std::optional<std::string> FindDamage();

    // Repairs in place what the shipped database `shipped` can restore, keeping every other row:
    // a missing table is created with the shipped schema and rows, and building and ingredient
    // rows that were deleted are copied back with their shipped values. Returns one line per
    // repair (empty when nothing was missing). A table that exists without its columns is not
    // repaired here (FindDamage reports it). Throws DatabaseError.
    std::vector<std::string> RepairFrom(const std::filesystem::path& shipped);

    RowList<CakeShopExterior> GetExteriorsListData();
    RowList<CakeShopExterior> GetExteriorsUsing();
    std::optional<CakeShopExterior> GetExteriorData(std::string_view extID);
    // Returns the ID the database assigned; the record's own ID is ignored.
    std::int32_t InsertExteriorData(const CakeShopExterior& record);
    void RemoveExteriorData(const CakeShopExterior& record);

    std::optional<CakeShop> GetCakeShopData(std::string_view shopID);
    RowList<CakeShop> GetCakeShopListData();

    // Every ingredient has its row from the start, so a missing one is a content defect: throws
    // DatabaseError naming the identifier.
    CakeElementCollect GetElementData(std::string_view elementID);
    RowList<CakeElementCollect> GetElementListData();

    std::optional<CakeShopRecipe> GetCakeData(std::string_view cakeID);
    RowList<CakeShopRecipe> GetCakeData();
    std::int32_t AddCakeData(const CakeShopRecipe& record);

    // Writes every column of the row with the record's ID; no row with that ID changes nothing.
    void UpdateDB(const CakeShop& record);
    void UpdateDB(const CakeShopExterior& record);
    void UpdateDB(const CakeShopRecipe& record);
    void UpdateDB(const CakeElementCollect& record);
    // One transaction: each named ingredient's Amount; a missing row throws and changes nothing.
    void SetElementAmounts(const std::vector<PendingAmount>& amounts);

    // Drops owned decorations and opened recipes and zeroes every ingredient, in one transaction;
    // buildings stay as they are.
    void ClearData();

    // Creates the record type's table when it does not exist yet. Defined for the four records.
    template <typename Record>
    void AlterTable();

private:
    std::unique_ptr<sqlite::Connection> connection_;
};

}  // namespace cf::persistence
