#include "persistence/sqlite_connection.h"

#include <sqlite3.h>

#include <charconv>
#include <limits>
#include <system_error>

#include "persistence/database_error.h"
#include "platform/log/log.h"
#include "platform/prefs/crash_point.h"

namespace cf::persistence::sqlite {

Statement::Statement(sqlite3* db, const std::string& file, std::string_view sql)
    : db_(db), file_(file), sql_(sql) {
    // On failure SQLite leaves stmt_ null, so nothing leaks although a throwing constructor skips
    // the destructor.
    const int code =
        sqlite3_prepare_v2(db_, sql_.c_str(), static_cast<int>(sql_.size()), &stmt_, nullptr);
    if (code != SQLITE_OK) {
        Fail(code);
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::Bind(int index, std::int32_t value) {
    const int code = sqlite3_bind_int(stmt_, index, value);
    if (code != SQLITE_OK) {
        Fail(code);
    }
}

// SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer need not live until
// Step(). The explicit size means the view needs no terminating zero.
void Statement::Bind(int index, std::string_view value) {
    const int code = sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                       SQLITE_TRANSIENT);
    if (code != SQLITE_OK) {
        Fail(code);
    }
}

bool Statement::Step() {
    // Outside a transaction a write commits on its own.
    if (sqlite3_stmt_readonly(stmt_) == 0 && sqlite3_get_autocommit(db_) != 0 &&
        sqlite3_stmt_busy(stmt_) == 0) {
        cf::crash::Point("database write " + sql_.substr(0, 24));
    }
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    Fail(code);
}

std::int32_t Statement::ColumnInt(int column) const {
    return sqlite3_column_int(stmt_, column);
}

std::int32_t Statement::ColumnInt(int column, std::string& problem) const {
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
    const auto clamp = [&](std::int64_t value) {
        if (value < kLowest || value > kHighest) {
            problem = "is " + std::to_string(value) + ", beyond 32 bits";
            return static_cast<std::int32_t>(value < kLowest ? kLowest : kHighest);
        }
        return static_cast<std::int32_t>(value);
    };
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return clamp(sqlite3_column_int64(stmt_, column));
        case SQLITE_NULL:
            problem = "is NULL";
            return 0;
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(stmt_, column);
            problem = "is the fraction " + std::to_string(value);
            if (!(value > static_cast<double>(kLowest))) {
                return value < 0 ? static_cast<std::int32_t>(kLowest) : 0;
            }
            return value >= static_cast<double>(kHighest) ? static_cast<std::int32_t>(kHighest)
                                                          : static_cast<std::int32_t>(value);
        }
        default: {
            const std::string text = ColumnText(column);
            std::int64_t value = 0;
            const char* last = text.data() + text.size();
            const auto [end, error] = std::from_chars(text.data(), last, value);
            if (!text.empty() && error == std::errc{} && end == last) {
                const std::int32_t clamped = clamp(value);
                if (problem.empty()) {
                    problem = "is the text \"" + text + "\"";
                }
                return clamped;
            }
            std::string shown = text.substr(0, 40);
            for (char& c : shown) {
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    c = '?';
                }
            }
            problem = "is the text \"" + shown + "\", not a number";
            return 0;
        }
    }
}

std::string Statement::ColumnText(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    if (text == nullptr) {
        return {};
    }
    // The size is asked for after the text, since fetching the text may convert the value and
    // change its byte count.
    const int size = sqlite3_column_bytes(stmt_, column);
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

void Statement::Fail(int code) const {
    // The connection's message is more specific than the code's when it belongs to this failure.
    const char* message = sqlite3_errcode(db_) == code ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    throw DatabaseError(file_ + ": " + message + " (in \"" + sql_ + "\")");
}

Connection::Connection(const std::filesystem::path& path) : file_(path.string()) {
    const int code =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. Its message is copied first
        // because closing frees it, and the close happens here because the destructor will not
        // run.
        std::string message = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        sqlite3_close(db_);
        db_ = nullptr;
        throw DatabaseError(file_ + ": cannot open: " + message);
    }
}

Connection::~Connection() {
    // SQLite refuses to close while prepared statements remain, and the handle then stays valid
    // for reading the message.
    if (sqlite3_close(db_) != SQLITE_OK) {
        cf::log::Error(file_ + ": closing the database failed: " + sqlite3_errmsg(db_));
    }
}

void Connection::Execute(std::string_view sql) {
    Statement statement = Prepare(sql);
    while (statement.Step()) {
    }
}

int Connection::Changes() const {
    return sqlite3_changes(db_);
}

std::int64_t Connection::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

Transaction::Transaction(Connection& connection) : connection_(connection) {
    // If BEGIN throws, the object was never constructed, so no ROLLBACK follows.
    connection_.Execute("BEGIN");
}

Transaction::~Transaction() {
    if (!open_) {
        return;
    }
    // An exception must not leave a destructor, least of all while another one is unwinding the
    // stack, so a failed rollback is only logged.
    try {
        connection_.Execute("ROLLBACK");
    } catch (const DatabaseError& error) {
        cf::log::Error(std::string("rolling back failed: ") + error.what());
    }
}

void Transaction::Commit() {
    cf::crash::Point("database commit");
    connection_.Execute("COMMIT");
    open_ = false;
}

}  // namespace cf::persistence::sqlite
