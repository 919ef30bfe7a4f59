#pragma once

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

inline int Int(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_number_integer() ? it->get<int>() : 0;
}

inline const Json* Object(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_object() ? &*it : nullptr;
}

}  // namespace json_fields

}  // namespace cf::online
