#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/preferences.h"

// The preferences file: one JSON object with a section per type,
//   {"int": {"next_level": 12}, "float": {...}, "string": {...}}
// Floats that JSON cannot hold are written as the strings "nan", "inf" and "-inf".
namespace cf::prefs {

std::string Encode(const ValueMap& values);

struct Decoded {
    ValueMap values;
    // Set when nothing could be read: not JSON, or not an object at the top.
    std::string error;
    // One line per damaged part that was left out (a value of the wrong type, a key repeated, an
    // unknown section); every other value is in `values`.
    std::vector<std::string> repairs;
};

Decoded Decode(std::string_view text);

}  // namespace cf::prefs
