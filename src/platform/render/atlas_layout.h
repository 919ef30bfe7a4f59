#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace cf::render {

struct AtlasRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The sprite table of one atlas: {"sprites": {"<name>": {"x","y","w","h"}}, "width", "height"}.
struct AtlasLayout {
    int width = 0;
    int height = 0;
    std::map<std::string, AtlasRect, std::less<>> sprites;
};

// Parses an atlas table. Errors name the source, the field and the reason; a bad sprite entry is
// reported and left out, a bad table as a whole gives nothing.
std::optional<AtlasLayout> ParseAtlasLayout(const std::string& jsonText, const std::string& source);
std::optional<AtlasLayout> LoadAtlasLayout(const std::filesystem::path& jsonPath);

}  // namespace cf::render
