#pragma once

#include <string>
#include <string_view>

#include "platform/prefs/preferences.h"

// The preferences file: one JSON object with a section per type,
//   {"int": {"next_level": 12}, "float": {...}, "string": {...}}
// Floats that JSON cannot hold are written as the strings "nan", "inf" and "-inf".
namespace cf::prefs {

std::string Encode(const ValueMap& values);

struct Decoded {
    ValueMap values;
    std::string error;  // empty when the text was a valid store
};

Decoded Decode(std::string_view text);

}  // namespace cf::prefs
