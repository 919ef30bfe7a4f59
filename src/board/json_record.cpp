#include "board/json_record.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

namespace cf::board {

// A missing key, or a value that is not an object, gives a cursor with a null value but the full
// path, so the caller can still report the field by name.
JsonCursor JsonCursor::Key(std::string_view key) const {
    const Json* child = nullptr;
    if (value_ != nullptr && value_->is_object()) {
        if (const auto it = value_->find(std::string(key)); it != value_->end()) {
            child = &*it;
        }
    }
    std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    return JsonCursor(child, file_, std::move(path));
}

// Follows the same rule as Key: an index past the end yields a null value, not an error.
JsonCursor JsonCursor::Index(std::size_t index) const {
    const Json* child = nullptr;
    if (value_ != nullptr && value_->is_array() && index < value_->size()) {
        child = &(*value_)[index];
    }
    return JsonCursor(child, file_, path_ + "[" + std::to_string(index) + "]");
}

void JsonCursor::Fail(const std::string& reason) const {
    // An empty path means the root value, which has no field name to show.
    throw DataError(*file_, path_.empty() ? "top level" : path_, reason);
}

std::string JsonCursor::Describe() const {
    // A missing value reads as "nothing", whereas a null written in the file reads as "null".
    if (value_ == nullptr) {
        return "nothing";
    }
    const Json& value = *value_;
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_array()) {
        return "a list";
    }
    if (value.is_null()) {
        return "null";
    }
    std::string shown = value.dump();
    constexpr std::size_t kLongest = 40;
    if (shown.size() > kLongest) {
        // The dump includes a string's quotes, so a shortened string is shown without its closing
        // one.
        shown = shown.substr(0, kLongest) + "...";
    }
    if (value.is_string()) {
        return "string " + shown;
    }
    if (value.is_boolean()) {
        return shown;
    }
    return "number " + shown;
}

void JsonCursor::ExpectObject(std::string_view recordName) const {
    if (value_ == nullptr || !value_->is_object()) {
        Fail("must be an object (" + std::string(recordName) + "), found " + Describe());
    }
}

void JsonCursor::ExpectList() const {
    if (value_ == nullptr || !value_->is_array()) {
        Fail("must be a list, found " + Describe());
    }
}

namespace {

// Integers in range of int64 or above; the caller narrows.
bool ReadInteger(const Json& value, std::int64_t& out) {
    // Tested first because is_number_integer is also true for unsigned values.
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        // Clamped, since a plain cast could turn a huge number negative: 9223372036854775808
        // becomes 9223372036854775807, which both callers still reject as too large.
        out = unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                  ? std::numeric_limits<std::int64_t>::max()
                  : static_cast<std::int64_t>(unsignedValue);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        return true;
    }
    // A number written with a fraction or exponent, such as 3.0, is held as floating point and
    // ends up here.
    return false;
}

}  // namespace

void ReadValue(const JsonCursor& at, int& out) {
    std::int64_t value = 0;
    if (!ReadInteger(*at.Value(), value)) {
        at.Fail("must be an integer, found " + at.Describe());
    }
    // Compared in 64 bits before narrowing: 2147483647 passes and 2147483648 fails.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        // Prints the number from the tree, because `value` may have been clamped.
        at.Fail("is " + at.Value()->dump() + ", outside the 32-bit integer range");
    }
    out = static_cast<int>(value);
}

void CheckBounds(const JsonCursor& at, double value, const Bounds& bounds) {
    if (value < static_cast<double>(bounds.lowest) || value > static_cast<double>(bounds.highest)) {
        at.Fail("is " + at.Value()->dump() + ", outside " + std::to_string(bounds.lowest) + " to " +
                std::to_string(bounds.highest));
    }
}

void ReadValue(const JsonCursor& at, float& out) {
    const Json& value = *at.Value();
    // Integers are accepted too, so 1 and 1.0 read the same.
    if (!value.is_number()) {
        at.Fail("must be a number, found " + at.Describe());
    }
    const auto wide = value.get<double>();
    // Tested as a double, because converting a value beyond the float range is undefined; 1e39
    // fails here.
    if (!std::isfinite(wide) || std::fabs(wide) > FLT_MAX) {
        at.Fail("is " + value.dump() + ", outside the range of a float");
    }
    out = static_cast<float>(wide);
}

void ReadValue(const JsonCursor& at, bool& out) {
    const Json& value = *at.Value();
    // 0 and 1 are numbers and are not taken as booleans.
    if (!value.is_boolean()) {
        at.Fail("must be true or false, found " + at.Describe());
    }
    out = value.get<bool>();
}

void ReadValue(const JsonCursor& at, std::string& out) {
    const Json& value = *at.Value();
    if (!value.is_string()) {
        at.Fail("must be a string, found " + at.Describe());
    }
    out = value.get<std::string>();
}

// The result is a position in the enumeration's entry table, which the ReadValue template uses
// unchecked. With a count of 9, 8 passes and 9 fails.
std::size_t ReadEnumIndex(const JsonCursor& at, std::string_view typeName, std::size_t count) {
    std::int64_t value = 0;
    if (!ReadInteger(*at.Value(), value)) {
        at.Fail("must be the integer value of a " + std::string(typeName) + ", found " +
                at.Describe());
    }
    if (value < 0 || value >= static_cast<std::int64_t>(count)) {
        at.Fail("is " + at.Value()->dump() + ", not a " + std::string(typeName) + " value (0 to " +
                std::to_string(count - 1) + ")");
    }
    return static_cast<std::size_t>(value);
}

}  // namespace cf::board
