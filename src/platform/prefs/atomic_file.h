#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cf::prefs {

// Replaces `file` with `contents` so that a crash or power cut at any moment leaves either the old
// or the new contents: write "<file>.tmp", sync it, rename it over `file`, sync the folder. On
// failure returns false and sets `error` to the step and the system's reason.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         std::string& error);

// The whole file, or false with the system's reason in `error`.
bool ReadWholeFile(const std::filesystem::path& file, std::string& contents, std::string& error);

// Renames `file` to "<file>.damaged-<UTC time>" (with a counter if that exists) and returns the new
// name, or an empty path with the reason in `error`.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error);

}  // namespace cf::prefs
