/*
 * Reads an atlas table from JSON and checks it before any sprite is handed out. LoadAtlasLayout
 * reads the file and passes its text to ParseAtlasLayout, with the path as the prefix for log
 * messages. Failures have three levels: a bad table yields nothing, a bad rect drops that sprite,
 * and a bad slice only drops the border.
 */
#include "platform/render/atlas_layout.h"

#include <algorithm>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/log.h"

namespace cf::render {

namespace {

using Json = nlohmann::json;

// Logs its own failures, so callers just return. A value such as 12.0 counts as floating point and
// is refused; the output is written only on success.
bool ReadInt(const Json& object, const char* field, const std::string& where, int& out) {
    const auto it = object.find(field);
    if (it == object.end()) {
        log::Error(where + ": missing field \"" + field + "\"");
        return false;
    }
    if (!it->is_number_integer()) {
        log::Error(where + ": field \"" + field + "\" must be an integer, is " + it->type_name());
        return false;
    }
    out = it->get<int>();
    return true;
}

// The layout must already hold the atlas width and height, since the rect is checked against them.
std::optional<AtlasRect> ReadRect(const Json& entry, const std::string& where,
                                  const AtlasLayout& layout) {
    if (!entry.is_object()) {
        log::Error(where + ": must be an object with x, y, w, h");
        return std::nullopt;
    }
    AtlasRect rect;
    if (!ReadInt(entry, "x", where, rect.x) || !ReadInt(entry, "y", where, rect.y) ||
        !ReadInt(entry, "w", where, rect.w) || !ReadInt(entry, "h", where, rect.h)) {
        return std::nullopt;
    }
    // A rect may touch the far edge: in an atlas 128 wide, x = 96 with w = 32 passes, while x = 97
    // is refused.
    if (rect.w <= 0 || rect.h <= 0 || rect.x < 0 || rect.y < 0 || rect.x + rect.w > layout.width ||
        rect.y + rect.h > layout.height) {
        std::ostringstream message;
        message << where << ": rect " << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h
                << " does not lie inside the " << layout.width << "x" << layout.height << " atlas";
        log::Error(message.str());
        return std::nullopt;
    }
    if (const auto slice = entry.find("slice"); slice != entry.end()) {
        // The order of these tests matters: elements are examined only once the value is known to
        // be an array of four, and each is read as a number only after its type check.
        const bool fourCounts = slice->is_array() && slice->size() == 4 &&
                                std::all_of(slice->begin(), slice->end(), [](const Json& n) {
                                    return n.is_number_integer() && n.get<int>() >= 0;
                                });
        if (!fourCounts) {
            log::Error(where +
                       ": field \"slice\" must be [left, right, top, bottom] in whole "
                       "pixels; the sprite is drawn whole");
        } else if ((*slice)[0].get<int>() + (*slice)[1].get<int>() > rect.w ||
                   (*slice)[2].get<int>() + (*slice)[3].get<int>() > rect.h) {
            log::Error(where + ": slice is larger than the sprite; the sprite is drawn whole");
        } else {
            // Assigned only after every check has passed, so a refused slice leaves all four
            // borders at 0. Borders may meet exactly: 10 and 10 fit a sprite 20 wide.
            rect.sliceLeft = (*slice)[0].get<int>();
            rect.sliceRight = (*slice)[1].get<int>();
            rect.sliceTop = (*slice)[2].get<int>();
            rect.sliceBottom = (*slice)[3].get<int>();
        }
    }
    return rect;
}

}  // namespace

std::optional<AtlasLayout> ParseAtlasLayout(const std::string& jsonText,
                                            const std::string& source) {
    const Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) {
        log::Error(source + ": not valid JSON");
        return std::nullopt;
    }
    if (!root.is_object()) {
        log::Error(source + ": the atlas table must be a JSON object");
        return std::nullopt;
    }
    AtlasLayout layout;
    // Read before the sprites because ReadRect needs both. Evaluation stops at the first failure,
    // so a bad width hides a bad height.
    if (!ReadInt(root, "width", source, layout.width) ||
        !ReadInt(root, "height", source, layout.height)) {
        return std::nullopt;
    }
    const auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_object()) {
        log::Error(source + ": field \"sprites\" must be an object of sprite rects");
        return std::nullopt;
    }
    for (const auto& [name, entry] : sprites->items()) {
        if (auto rect = ReadRect(entry, source + ": sprites." + name, layout)) {
            layout.sprites.emplace(name, *rect);
        }
    }
    return layout;
}

std::optional<AtlasLayout> LoadAtlasLayout(const std::filesystem::path& jsonPath) {
    // Binary mode keeps the platform from translating line endings.
    std::ifstream file(jsonPath, std::ios::binary);
    if (!file) {
        log::Error(jsonPath.string() + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseAtlasLayout(text.str(), jsonPath.string());
}

}  // namespace cf::render
