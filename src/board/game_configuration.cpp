/*
 * Parses a GameConfiguration from JSON text or a file through ReadRecord, which calls Check once
 * the fields have been read, so a returned record has passed both rules.
 */
#include "board/game_configuration.h"

namespace cf::board {

void JsonRecord<GameConfiguration>::Check(const GameConfiguration& config, const JsonCursor& at) {
    // The negated form also rejects NaN, which a plain `<= 0` test would let through.
    if (!(config.DefaultZoomLevel > 0.0f)) {
        const JsonCursor field = at.Key("DefaultZoomLevel");
        field.Fail("is " + field.Value()->dump() + ", must be above 0");
    }
    if (config.BoosterItems.empty()) {
        at.Key("BoosterItems").Fail("is empty; the shop needs at least one powerup pack");
    }
}

GameConfiguration ReadGameConfigurationText(std::string_view text, const std::string& file) {
    return ReadRecord<GameConfiguration>(ParseJsonText(text, file), file);
}

GameConfiguration ReadGameConfigurationFile(const std::filesystem::path& path,
                                            const std::string& file) {
    return ReadRecord<GameConfiguration>(ParseJsonFile(path, file), file);
}

}  // namespace cf::board
