#pragma once

#include <stdexcept>
#include <string>

namespace cf::json {

// A data file that cannot be used. what() is the whole message, "<file>: <field> <reason>", e.g.
// "levels/12.json: Tiles has 80 entries, Width × Height is 81"; the parts stay available for tools
// that report them separately. Field is empty when the fault has no field (unreadable or malformed
// file).
class DataError : public std::runtime_error {
public:
    DataError(std::string file, std::string field, std::string reason);

    const std::string& File() const { return file_; }
    const std::string& Field() const { return field_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string file_;
    std::string field_;
    std::string reason_;
};

}  // namespace cf::json
