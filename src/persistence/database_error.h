#pragma once

#include <stdexcept>
#include <string>

namespace cf::persistence {

// A database operation that could not complete: SQLite refused it, or a row that must exist is
// missing. The message names the file and what failed.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace cf::persistence
