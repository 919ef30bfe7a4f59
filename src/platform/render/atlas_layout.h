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
    // The 9-slice border the art declares, in the sprite's pixels; all 0 when it has none.
    int sliceLeft = 0;
    int sliceRight = 0;
    int sliceTop = 0;
    int sliceBottom = 0;
};

// The sprite table of one atlas: {"sprites": {"<name>": {"x","y","w","h"}}, "width", "height"}.
// A sprite entry may add "slice": [left, right, top, bottom].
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
