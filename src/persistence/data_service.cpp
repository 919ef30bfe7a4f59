#include "persistence/data_service.h"

#include <mutex>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "persistence/database_error.h"
#include "persistence/sqlite_connection.h"
#include "persistence/table_mapping.h"
#include "platform/log/log.h"

namespace cf::persistence {
namespace {

using sqlite::Connection;
using sqlite::Statement;

// Double quotes make the name an SQL identifier, so one that is also a keyword still works.
std::string Quoted(std::string_view name) {
    std::string text = "\"";
    text.append(name);
    text += '"';
    return text;
}

// Finds the column by comparing member pointers. get_if gives null for a column whose field has
// another type, so only pointers of the same type are compared. An unmapped field is a programming
// mistake and throws logic_error, not DatabaseError.
template <typename Record, typename Field>
std::string_view ColumnName(Field Record::*field) {
    for (const auto& column : Table<Record>::columns) {
        const auto* member = std::get_if<Field Record::*>(&column.field);
        if (member != nullptr && *member == field) {
            return column.name;
        }
    }
    throw std::logic_error(std::string(Table<Record>::name) + ": filter on an unmapped field");
}

// `ID` comes first and the mapped columns follow in mapping order, which ReadRow depends on. For a
// table T with columns A and B the text is SELECT "ID", "A", "B" FROM "T". It is built once per
// record type.
template <typename Record>
const std::string& SelectSql() {
    static const std::string sql = [] {
        std::string text = "SELECT \"ID\"";
        for (const auto& column : Table<Record>::columns) {
            text += ", " + Quoted(column.name);
        }
        return text + " FROM " + Quoted(Table<Record>::name);
    }();
    return sql;
}

// One line per damaged cell for the life of the process, not one per read.
void ReportOnce(const std::string& line) {
    static std::mutex mutex;
    static std::set<std::string> reported;
    std::lock_guard lock(mutex);
    if (reported.insert(line).second) {
        cf::log::Error(line);
    }
}

template <typename Record>
Record ReadRow(const Statement& statement, const std::string& file) {
    Record record;
    record.ID = statement.ColumnInt(0);
    int index = 1;
    for (const auto& column : Table<Record>::columns) {
        std::visit(
            [&](auto member) {
                if constexpr (std::is_same_v<decltype(member), std::int32_t Record::*>) {
                    std::string problem;
                    record.*member = statement.ColumnInt(index, problem);
                    if (!problem.empty()) {
                        ReportOnce(file + ": " + std::string(Table<Record>::name) + " row " +
                                   std::to_string(record.ID) + " " + std::string(column.name) +
                                   " " + problem + "; read as " + std::to_string(record.*member));
                    }
                } else {
                    record.*member = statement.ColumnText(index);
                }
            },
            column.field);
        ++index;
    }
    return record;
}

// Binds every column but `ID` from `first` on; returns the next free index.
template <typename Record>
int BindColumns(Statement& statement, const Record& record, int first) {
    // With three mapped columns and `first` 1, the values take indexes 1 to 3 and 4 is returned,
    // which Update uses for the `ID` in its WHERE clause.
    for (const auto& column : Table<Record>::columns) {
        std::visit([&](auto member) { statement.Bind(first, record.*member); }, column.field);
        ++first;
    }
    return first;
}

template <typename Record>
std::vector<Record> ReadAll(Statement& statement, const std::string& file) {
    std::vector<Record> rows;
    while (statement.Step()) {
        rows.push_back(ReadRow<Record>(statement, file));
    }
    return rows;
}

template <typename Record>
std::vector<Record> SelectAll(Connection& connection) {
    Statement statement = connection.Prepare(SelectSql<Record>() + " ORDER BY \"ID\"");
    return ReadAll<Record>(statement, connection.File());
}

template <typename Record, typename Field, typename Value>
std::vector<Record> SelectWhere(Connection& connection, Field Record::*field, const Value& value,
                                bool firstOnly) {
    std::string sql = SelectSql<Record>() + " WHERE " + Quoted(ColumnName<Record>(field)) +
                      " = ? ORDER BY \"ID\"";
    if (firstOnly) {
        sql += " LIMIT 1";
    }
    Statement statement = connection.Prepare(sql);
    statement.Bind(1, value);
    return ReadAll<Record>(statement, connection.File());
}

template <typename Record, typename Field, typename Value>
std::optional<Record> FirstWhere(Connection& connection, Field Record::*field, const Value& value) {
    auto rows = SelectWhere(connection, field, value, true);
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

// `ID` is left out of the column list, so SQLite assigns it. For columns A and B the text is
// INSERT INTO "T" ("A", "B") VALUES (?, ?).
template <typename Record>
std::int32_t Insert(Connection& connection, const Record& record) {
    static const std::string sql = [] {
        std::string names;
        std::string marks;
        for (const auto& column : Table<Record>::columns) {
            names += (names.empty() ? "" : ", ") + Quoted(column.name);
            marks += marks.empty() ? "?" : ", ?";
        }
        return "INSERT INTO " + Quoted(Table<Record>::name) + " (" + names + ") VALUES (" + marks +
               ")";
    }();
    Statement statement = connection.Prepare(sql);
    BindColumns(statement, record, 1);
    statement.Step();
    // This is the connection's latest insert, so it has to be read before another one runs on it.
    return static_cast<std::int32_t>(connection.LastInsertId());
}

// The `ID` marker stands after all the assignments, so its index is the one BindColumns returns.
// An `ID` that matches no row is not an error.
template <typename Record>
void Update(Connection& connection, const Record& record) {
    static const std::string sql = [] {
        std::string assignments;
        for (const auto& column : Table<Record>::columns) {
            assignments += (assignments.empty() ? "" : ", ") + Quoted(column.name) + " = ?";
        }
        return "UPDATE " + Quoted(Table<Record>::name) + " SET " + assignments +
               " WHERE \"ID\" = ?";
    }();
    Statement statement = connection.Prepare(sql);
    const int idIndex = BindColumns(statement, record, 1);
    statement.Bind(idIndex, record.ID);
    statement.Step();
}

template <typename Record>
void Delete(Connection& connection, std::int32_t id) {
    Statement statement =
        connection.Prepare("DELETE FROM " + Quoted(Table<Record>::name) + " WHERE \"ID\" = ?");
    statement.Bind(1, id);
    statement.Step();
}

// Removes the rows but leaves the table, so later inserts need no AlterTable.
template <typename Record>
void DeleteAll(Connection& connection) {
    connection.Execute("DELETE FROM " + Quoted(Table<Record>::name));
}

template <typename Record>
std::optional<std::string> FindTableDamage(Connection& connection) {
    Statement statement = connection.Prepare("SELECT \"name\" FROM pragma_table_info(?)");
    statement.Bind(1, Table<Record>::name);
    std::vector<std::string> present;
    while (statement.Step()) {
        present.push_back(statement.ColumnText(0));
    }
    const std::string table(Table<Record>::name);
    if (present.empty()) {
        return "table " + table + " is missing";
    }
    auto has = [&](std::string_view name) {
        for (const auto& column : present) {
            if (column == name) {
                return true;
            }
        }
        return false;
    };
    if (!has("ID")) {
        return "table " + table + " has no column ID";
    }
    for (const auto& column : Table<Record>::columns) {
        if (!has(column.name)) {
            return "table " + table + " has no column " + std::string(column.name);
        }
    }
    return std::nullopt;
}

}  // namespace

DataService::DataService(const std::filesystem::path& path)
    : connection_(std::make_unique<Connection>(path)) {}

// Defined here because the header only declares Connection, and unique_ptr needs the complete type
// to delete it.
DataService::~DataService() = default;

const std::string& DataService::File() const {
    return connection_->File();
}

// quick_check returns a single "ok" row for a sound file and otherwise one row per problem, which
// are joined with "; ". The table checks come after it, and the first damaged table in the listed
// order is reported.
std::optional<std::string> DataService::FindDamage() {
    Statement check = connection_->Prepare("PRAGMA quick_check");
    std::string problems;
    while (check.Step()) {
        const std::string line = check.ColumnText(0);
        if (line != "ok") {
            problems += (problems.empty() ? "" : "; ") + line;
        }
    }
    if (!problems.empty()) {
        return "quick_check failed: " + problems;
    }
    for (auto damage :
         {FindTableDamage<CakeShop>(*connection_), FindTableDamage<CakeShopExterior>(*connection_),
          FindTableDamage<CakeShopRecipe>(*connection_),
          FindTableDamage<CakeElementCollect>(*connection_)}) {
        if (damage) {
            return damage;
        }
    }
    return std::nullopt;
}

// The list receives the query as a function that captures `this`, so the service must be alive
// whenever that function runs. The other RowList getters work the same way.
RowList<CakeShopExterior> DataService::GetExteriorsListData() {
    return RowList<CakeShopExterior>([this] { return SelectAll<CakeShopExterior>(*connection_); });
}

RowList<CakeShopExterior> DataService::GetExteriorsUsing() {
    return RowList<CakeShopExterior>([this] {
        // Decorations in use are the rows whose Using is exactly 1; false asks for all of them,
        // not just the first.
        return SelectWhere(*connection_, &CakeShopExterior::Using, std::int32_t{1}, false);
    });
}

std::optional<CakeShopExterior> DataService::GetExteriorData(std::string_view extID) {
    return FirstWhere(*connection_, &CakeShopExterior::ExteriorID, extID);
}

std::int32_t DataService::InsertExteriorData(const CakeShopExterior& record) {
    return Insert(*connection_, record);
}

// Only the record's `ID` selects the row; its other fields may be out of date.
void DataService::RemoveExteriorData(const CakeShopExterior& record) {
    Delete<CakeShopExterior>(*connection_, record.ID);
}

std::optional<CakeShop> DataService::GetCakeShopData(std::string_view shopID) {
    return FirstWhere(*connection_, &CakeShop::ShopID, shopID);
}

RowList<CakeShop> DataService::GetCakeShopListData() {
    return RowList<CakeShop>([this] { return SelectAll<CakeShop>(*connection_); });
}

CakeElementCollect DataService::GetElementData(std::string_view elementID) {
    auto row = FirstWhere(*connection_, &CakeElementCollect::ElementID, elementID);
    if (!row) {
        throw DatabaseError(File() + ": CakeElementCollect has no row with ElementID \"" +
                            std::string(elementID) + "\"");
    }
    return std::move(*row);
}

RowList<CakeElementCollect> DataService::GetElementListData() {
    return RowList<CakeElementCollect>(
        [this] { return SelectAll<CakeElementCollect>(*connection_); });
}

std::optional<CakeShopRecipe> DataService::GetCakeData(std::string_view cakeID) {
    return FirstWhere(*connection_, &CakeShopRecipe::CakeID, cakeID);
}

RowList<CakeShopRecipe> DataService::GetCakeData() {
    return RowList<CakeShopRecipe>([this] { return SelectAll<CakeShopRecipe>(*connection_); });
}

std::int32_t DataService::AddCakeData(const CakeShopRecipe& record) {
    return Insert(*connection_, record);
}

// Every mapped column is overwritten, so pass a record read from the database and then changed. A
// partly filled one would replace the stored values with its defaults.
void DataService::UpdateDB(const CakeShop& record) {
    Update(*connection_, record);
}
void DataService::UpdateDB(const CakeShopExterior& record) {
    Update(*connection_, record);
}
void DataService::UpdateDB(const CakeShopRecipe& record) {
    Update(*connection_, record);
}
void DataService::UpdateDB(const CakeElementCollect& record) {
    Update(*connection_, record);
}

void DataService::SetElementAmounts(const std::vector<PendingAmount>& amounts) {
    sqlite::Transaction transaction(*connection_);
    for (const PendingAmount& amount : amounts) {
        CakeElementCollect element = GetElementData(amount.elementID);
        element.Amount = amount.amount;
        Update(*connection_, element);
    }
    transaction.Commit();
}

// Both deletions and the zeroed amounts belong to one transaction, so Commit must stay the last
// step.
void DataService::ClearData() {
    sqlite::Transaction transaction(*connection_);
    DeleteAll<CakeShopExterior>(*connection_);
    DeleteAll<CakeShopRecipe>(*connection_);
    // SelectAll has read all rows and finished its statement before the loop begins, so the
    // updates do not run against an open query. Each element is a copy, and its other columns are
    // written back unchanged.
    for (CakeElementCollect element : SelectAll<CakeElementCollect>(*connection_)) {
        element.Amount = 0;
        Update(*connection_, element);
    }
    transaction.Commit();
}

// String fields become TEXT columns and the rest INTEGER. An existing table is left as it is, so a
// column newly added to the mapping is not added to it. AUTOINCREMENT keeps SQLite from giving a
// deleted row's `ID` to a new one.
template <typename Record>
void DataService::AlterTable() {
    std::string columns = "\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL";
    for (const auto& column : Table<Record>::columns) {
        const bool isText = std::holds_alternative<std::string Record::*>(column.field);
        columns += ", " + Quoted(column.name) + (isText ? " TEXT" : " INTEGER");
    }
    connection_->Execute("CREATE TABLE IF NOT EXISTS " + Quoted(Table<Record>::name) + " (" +
                         columns + ")");
}

// The template's body is visible only in this source file, so each record type that callers use
// needs an instantiation here, or the program will not link.
template void DataService::AlterTable<CakeShop>();
template void DataService::AlterTable<CakeShopExterior>();
template void DataService::AlterTable<CakeShopRecipe>();
template void DataService::AlterTable<CakeElementCollect>();

}  // namespace cf::persistence
