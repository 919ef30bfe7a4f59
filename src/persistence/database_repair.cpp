#include <string>
#include <system_error>
#include <vector>

#include "persistence/data_service.h"
#include "persistence/sqlite_connection.h"
#include "persistence/table_mapping.h"

namespace cf::persistence {
namespace {

using sqlite::Connection;
using sqlite::Statement;

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

bool TableExists(Connection& connection, std::string_view schema, std::string_view table) {
    Statement statement = connection.Prepare("SELECT 1 FROM " + std::string(schema) +
                                             ".sqlite_master WHERE type = 'table' AND name = ?");
    statement.Bind(1, table);
    return statement.Step();
}

template <typename Record>
std::string ColumnList() {
    std::string names;
    for (const auto& column : Table<Record>::columns) {
        names += (names.empty() ? "" : ", ") + Quoted(column.name);
    }
    return names;
}

// Creates the table as the shipped file defines it and fills it with the shipped rows.
template <typename Record>
void RestoreTable(Connection& connection, std::vector<std::string>& repairs) {
    const std::string_view table = Table<Record>::name;
    if (TableExists(connection, "main", table) || !TableExists(connection, "shipped", table)) {
        return;
    }
    Statement schema = connection.Prepare(
        "SELECT sql FROM shipped.sqlite_master WHERE type = 'table' AND name = ?");
    schema.Bind(1, table);
    if (!schema.Step()) {
        return;
    }
    connection.Execute(schema.ColumnText(0));
    connection.Execute("INSERT INTO main." + Quoted(table) + " (" + ColumnList<Record>() +
                       ") SELECT " + ColumnList<Record>() + " FROM shipped." + Quoted(table));
    repairs.push_back("table " + std::string(table) + " was missing; recreated with its " +
                      std::to_string(connection.Changes()) + " shipped rows");
}

// Rows the game only ever updates (buildings, ingredients): one deleted is copied back.
template <typename Record, typename Key>
void RestoreRows(Connection& connection, Key Record::*key, std::vector<std::string>& repairs) {
    const std::string table = Quoted(Table<Record>::name);
    std::string keyName;
    for (const auto& column : Table<Record>::columns) {
        if (const auto* member = std::get_if<Key Record::*>(&column.field);
            member != nullptr && *member == key) {
            keyName = Quoted(column.name);
        }
    }
    connection.Execute("INSERT INTO main." + table + " (" + ColumnList<Record>() + ") SELECT " +
                       ColumnList<Record>() + " FROM shipped." + table + " WHERE " + keyName +
                       " NOT IN (SELECT " + keyName + " FROM main." + table + " WHERE " + keyName +
                       " IS NOT NULL) ORDER BY \"ID\"");
    if (const int restored = connection.Changes(); restored > 0) {
        repairs.push_back(std::string(Table<Record>::name) + " had lost " +
                          std::to_string(restored) + " row(s); restored with their shipped values");
    }
}

}  // namespace

std::vector<std::string> DataService::RepairFrom(const std::filesystem::path& shipped) {
    std::vector<std::string> repairs;
    std::error_code missing;
    // ATTACH would create an empty file where the shipped copy should be.
    if (!std::filesystem::is_regular_file(shipped, missing)) {
        return repairs;
    }
    Connection& connection = *connection_;
    {
        Statement attach = connection.Prepare("ATTACH DATABASE ? AS shipped");
        attach.Bind(1, shipped.string());
        attach.Step();
    }
    try {
        sqlite::Transaction transaction(connection);
        RestoreTable<CakeShop>(connection, repairs);
        RestoreTable<CakeShopExterior>(connection, repairs);
        RestoreTable<CakeShopRecipe>(connection, repairs);
        RestoreTable<CakeElementCollect>(connection, repairs);
        if (!FindDamage()) {
            RestoreRows(connection, &CakeShop::ShopID, repairs);
            RestoreRows(connection, &CakeElementCollect::ElementID, repairs);
        }
        transaction.Commit();
    } catch (...) {
        connection.Execute("DETACH DATABASE shipped");
        throw;
    }
    connection.Execute("DETACH DATABASE shipped");
    return repairs;
}

}  // namespace cf::persistence
