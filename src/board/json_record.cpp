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
namespace {

// Follows the parse so a repeated key can be reported with its path; the parser itself would
// silently keep the last value.
class DuplicateKeyGuard {
public:
    explicit DuplicateKeyGuard(const std::string& file) : file_(file) {}

    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (frames_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
                    throw DataError(file_, CurrentPath(),
                                    "nests lists and objects more than " +
                                        std::to_string(kMaxJsonDepth) + " deep");
                }
                frames_.push_back({event == Event::array_start, 0, {}, {}});
                break;
            case Event::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                if (!top.keys.insert(top.key).second) {
                    throw DataError(file_, CurrentPath(), "appears twice in the same object");
                }
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames_.pop_back();
                ElementDone();
                break;
            case Event::value:
                ElementDone();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool isList;
        std::size_t index;
        std::string key;
        std::set<std::string> keys;
    };

    void ElementDone() {
        if (!frames_.empty() && frames_.back().isList) {
            ++frames_.back().index;
        }
    }

    std::string CurrentPath() const {
        if (frames_.empty()) {
            return "top level";
        }
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.isList) {
                path += "[" + std::to_string(frame.index) + "]";
            } else {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path;
    }

    const std::string& file_;
    std::vector<Frame> frames_;
};

std::string WithoutLibraryPrefix(const char* what) {
    // "[json.exception.parse_error.101] parse error at line 1, column 4: ..."
    std::string_view text(what);
    if (const auto end = text.find("] "); !text.empty() && text[0] == '[' && end != text.npos) {
        text.remove_prefix(end + 2);
    }
    return std::string(text);
}

}  // namespace

Json ParseJsonText(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text.begin(), text.end(), DuplicateKeyGuard(file));
    } catch (const Json::exception& error) {
        throw DataError(file, "", "is not valid JSON (" + WithoutLibraryPrefix(error.what()) + ")");
    }
}

Json ParseJsonFile(const std::filesystem::path& path, const std::string& file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw DataError(file, "", std::string("cannot be opened: ") + std::strerror(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        throw DataError(file, "", "cannot be read");
    }
    return ParseJsonText(text.str(), file);
}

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

JsonCursor JsonCursor::Index(std::size_t index) const {
    const Json* child = nullptr;
    if (value_ != nullptr && value_->is_array() && index < value_->size()) {
        child = &(*value_)[index];
    }
    return JsonCursor(child, file_, path_ + "[" + std::to_string(index) + "]");
}

void JsonCursor::Fail(const std::string& reason) const {
    throw DataError(*file_, path_.empty() ? "top level" : path_, reason);
}

std::string JsonCursor::Describe() const {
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
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        out = unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                  ? std::numeric_limits<std::int64_t>::max()
                  : static_cast<std::int64_t>(unsignedValue);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        return true;
    }
    return false;
}

}  // namespace

void ReadValue(const JsonCursor& at, int& out) {
    std::int64_t value = 0;
    if (!ReadInteger(*at.Value(), value)) {
        at.Fail("must be an integer, found " + at.Describe());
    }
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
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
    if (!value.is_number()) {
        at.Fail("must be a number, found " + at.Describe());
    }
    const auto wide = value.get<double>();
    if (!std::isfinite(wide) || std::fabs(wide) > FLT_MAX) {
        at.Fail("is " + value.dump() + ", outside the range of a float");
    }
    out = static_cast<float>(wide);
}

void ReadValue(const JsonCursor& at, bool& out) {
    const Json& value = *at.Value();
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
