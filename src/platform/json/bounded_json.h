#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/json/data_error.h"

// JSON from files and servers, read with limits a hostile input cannot get past.
namespace cf::json {

// Keeps the file's key order, so "the first unknown field" is the first one in the file.
using Json = nlohmann::ordered_json;

// Lists and objects nest at most this deep; a deeper file is refused while it is parsed, before
// anything recursive (reading, copying, freeing) sees it.
inline constexpr int kMaxJsonDepth = 64;

// Malformed text, nesting beyond kMaxJsonDepth and keys repeated within one object are DataErrors
// naming `file`.
Json ParseJsonText(std::string_view text, const std::string& file);
Json ParseJsonFile(const std::filesystem::path& path, const std::string& file);

}  // namespace cf::json
