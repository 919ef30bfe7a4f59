#include "village/level_screen_dump.h"

#include "village/level_screen.h"

namespace cf::village {

nlohmann::ordered_json DumpLevelMap(const LevelScreen& screen) {
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (int level = 1; level <= screen.LevelCount(); ++level) {
        const LevelButton* button = screen.Button(level);
        if (button == nullptr) {
            continue;
        }
        nlohmann::ordered_json entry{{"level", button->NumLevel},
                                     {"state", StateName(button->state)},
                                     {"stars", button->stars}};
        if (button->mark == LevelMark::Hard) {
            entry["mark"] = "Hard";
        } else if (button->mark == LevelMark::SuperHard) {
            entry["mark"] = "Super hard";
        }
        buttons.push_back(std::move(entry));
    }
    return {{"buttons", std::move(buttons)},          {"avatar", screen.AvatarLevel()},
            {"cloud", screen.CloudLevel()},           {"pieces", screen.ExploredPieces()},
            {"scrolling", screen.ScrollingEnabled()}, {"scroll", screen.Scroller().Position()},
            {"cake", screen.CakeUpdateSprite()}};
}

}  // namespace cf::village
