#pragma once

#include <string_view>

#include "online/json_fields.h"

namespace cf::online {

// A server's answer body (or a line of the analytics queue) through the bounded reader the data
// files use: null when it is not JSON, nests deeper than the reader allows or repeats a key, so
// callers that want an object simply find none. Nothing is logged here; the caller says what the
// answer was for.
Json ParseAnswer(std::string_view body);

}  // namespace cf::online
