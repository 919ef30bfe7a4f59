#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A thin wrapper over SQLite's C interface, for the persistence folder only: game code sees the
// record types and the services, never these. Failures throw DatabaseError naming the file, the
// statement and SQLite's own message.
namespace cf::persistence::sqlite {

class Statement {
public:
    Statement(sqlite3* db, const std::string& file, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Indices start at 1, as in SQL.
    void Bind(int index, std::int32_t value);
    void Bind(int index, std::string_view value);

    // True while a result row is ready; false once the statement is done.
    bool Step();

    // Columns start at 0. NULL reads as 0 or as the empty text.
    std::int32_t ColumnInt(int column) const;
    // A column that should hold a 32-bit integer. NULL, text that is not a whole number, a
    // fraction or a value beyond 32 bits reads as 0, the whole part or the nearest bound, and
    // `problem` says which ("is NULL", "is the text \"x\""); it stays empty for a sound value.
    std::int32_t ColumnInt(int column, std::string& problem) const;
    std::string ColumnText(int column) const;

private:
    [[noreturn]] void Fail(int code) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    const std::string& file_;
    std::string sql_;
};

class Connection {
public:
    // Opens read-write, creating the file when absent.
    explicit Connection(const std::filesystem::path& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Statement Prepare(std::string_view sql) { return Statement(db_, file_, sql); }
    // Runs a statement that takes no values and returns no rows.
    void Execute(std::string_view sql);
    std::int64_t LastInsertId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int Changes() const;
    const std::string& File() const { return file_; }

private:
    sqlite3* db_ = nullptr;
    std::string file_;
};

// Commits when Commit() is called; rolls back if it goes out of scope first.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

private:
    Connection& connection_;
    bool open_ = true;
};

}  // namespace cf::persistence::sqlite
