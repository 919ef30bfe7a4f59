#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace cf::online {

using Json = nlohmann::ordered_json;  // keeps the order the server sent (cloud file metadata)

// Lenient reads of an answer's fields: a field that is absent or of another type reads as empty,
// 0 or null, as the back end leaves out what a call does not return.
namespace json_fields {

inline std::string Text(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Integers outside the range of an int read as 0 too, rather than as their low 32 bits.
inline bool IsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    }
    if (!value.is_number_integer()) {
        return false;
    }
    const auto wide = value.get<std::int64_t>();
    return wide >= std::numeric_limits<std::int32_t>::min() &&
           wide <= std::numeric_limits<std::int32_t>::max();
}

inline int Int(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && IsInt32(*it) ? it->get<int>() : 0;
}

inline const Json* Object(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_object() ? &*it : nullptr;
}

}  // namespace json_fields

}  // namespace cf::online
