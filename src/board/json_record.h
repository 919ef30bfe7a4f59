#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "board/data_error.h"
#include "board/enums.h"
#include "platform/json/bounded_json.h"

// The one reader every data record goes through. A record declares its JSON keys (its field names)
// in a JsonRecord specialisation next to it; ReadRecord then rejects unknown keys, wrong types and
// out-of-range enumeration values, and every failure is a DataError naming the file, the path of
// the field ("Tiles[12].BlockerType") and the reason. Enumerations are written as integers.
namespace cf::board {

using json::Json;
using json::kMaxJsonDepth;
using json::ParseJsonFile;
using json::ParseJsonText;

// A value inside a parsed file, with its path; the value may be absent (a missing key).
class JsonCursor {
public:
    // Holds both by reference: they must outlive the cursor and every cursor made from it.
    JsonCursor(const Json& value, const std::string& file) : value_(&value), file_(&file) {}
    JsonCursor(const Json&&, const std::string&) = delete;
    JsonCursor(const Json&, const std::string&&) = delete;

    const Json* Value() const { return value_; }
    const std::string& Path() const { return path_; }

    JsonCursor Key(std::string_view key) const;
    JsonCursor Index(std::size_t index) const;

    // Throws a DataError for this field; reason reads after the field name ("is missing").
    [[noreturn]] void Fail(const std::string& reason) const;
    // The value as an error shows it: `string "12"`, `number 3.5`, `a list`.
    std::string Describe() const;

    void ExpectObject(std::string_view recordName) const;
    void ExpectList() const;

private:
    JsonCursor(const Json* value, const std::string* file, std::string path)
        : value_(value), file_(file), path_(std::move(path)) {}

    const Json* value_;
    const std::string* file_;
    std::string path_;
};

enum class Presence { Optional, Required };

// The values a numeric field accepts, both ends included. Every number the game adds, multiplies
// or counts down has bounds small enough that its arithmetic cannot overflow.
struct Bounds {
    std::int64_t lowest = std::numeric_limits<int>::min();
    std::int64_t highest = std::numeric_limits<int>::max();
};

template <class Record, class Member>
struct JsonField {
    std::string_view key;
    Member Record::*member;
    Presence presence;
    Bounds bounds;
};

// Absent optional fields keep the record's default member initialiser.
template <class Record, class Member>
constexpr JsonField<Record, Member> Field(std::string_view key, Member Record::*member,
                                          Presence presence = Presence::Optional,
                                          Bounds bounds = {}) {
    return {key, member, presence, bounds};
}

template <class Record, class Member>
constexpr JsonField<Record, Member> Field(std::string_view key, Member Record::*member,
                                          Bounds bounds) {
    return {key, member, Presence::Optional, bounds};
}

// Fails `at` unless lowest <= value <= highest.
void CheckBounds(const JsonCursor& at, double value, const Bounds& bounds);

// Specialise with `static constexpr std::string_view kName`, `static constexpr auto Fields()`
// returning a tuple of Field(...), and optionally `static void Check(const Record&, const
// JsonCursor&)` for rules that span fields; Check runs after every field was read.
template <class Record>
struct JsonRecord;

template <class Record>
concept MappedRecord = requires {
    JsonRecord<Record>::kName;
    JsonRecord<Record>::Fields();
};

void ReadValue(const JsonCursor& at, int& out);
void ReadValue(const JsonCursor& at, float& out);
void ReadValue(const JsonCursor& at, bool& out);
void ReadValue(const JsonCursor& at, std::string& out);
std::size_t ReadEnumIndex(const JsonCursor& at, std::string_view typeName, std::size_t count);

template <NamedEnum E>
void ReadValue(const JsonCursor& at, E& out) {
    out = EnumInfo<E>::kEntries[ReadEnumIndex(at, EnumTypeName<E>(), EnumCount<E>())].value;
}

template <MappedRecord Record>
void ReadValue(const JsonCursor& at, Record& out);

template <class T>
void ReadValue(const JsonCursor& at, std::vector<T>& out) {
    at.ExpectList();
    const Json& list = *at.Value();
    out.clear();
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        T item{};
        ReadValue(at.Index(i), item);
        out.push_back(std::move(item));
    }
}

template <class Record, class Member>
void ReadField(const JsonCursor& at, Record& out, const JsonField<Record, Member>& field) {
    const JsonCursor child = at.Key(field.key);
    if (child.Value() != nullptr) {
        ReadValue(child, out.*(field.member));
        if constexpr (std::is_same_v<Member, int> || std::is_same_v<Member, float>) {
            CheckBounds(child, static_cast<double>(out.*(field.member)), field.bounds);
        }
    } else if (field.presence == Presence::Required) {
        child.Fail("is missing");
    }
}

template <MappedRecord Record>
void ReadValue(const JsonCursor& at, Record& out) {
    using Mapping = JsonRecord<Record>;
    at.ExpectObject(Mapping::kName);
    constexpr auto fields = Mapping::Fields();
    // Unknown keys first: a misspelt required field reads better as "not a field" than "missing".
    for (const auto& item : at.Value()->items()) {
        const bool known = std::apply(
            [&](const auto&... field) { return ((field.key == item.key()) || ...); }, fields);
        if (!known) {
            at.Key(item.key()).Fail("is not a field of " + std::string(Mapping::kName));
        }
    }
    std::apply([&](const auto&... field) { (ReadField(at, out, field), ...); }, fields);
    if constexpr (requires { Mapping::Check(out, at); }) {
        Mapping::Check(out, at);
    }
}

template <MappedRecord Record>
Record ReadRecord(const Json& json, const std::string& file) {
    Record record{};
    ReadValue(JsonCursor(json, file), record);
    return record;
}

}  // namespace cf::board
