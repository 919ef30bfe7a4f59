#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/level_difficulty.h"
#include "play/popups/popup_fixture.h"
#include "village/level_screen.h"

namespace cf::test {

// The level map on the popup fixture's shell, with the real level and shop popups; the preferences
// are stored before the map is made, as a visit finds them.
class LevelScreenFixture : public PopupFixture {
public:
    using Prefs = std::vector<std::pair<std::string, int>>;

    explicit LevelScreenFixture(online::LocalAdOutcome ads = online::LocalAdOutcome::Done)
        : PopupFixture(ads) {}

    village::LevelScreen& OpenMap(const Prefs& prefs = {});
    village::LevelScreen& Map();
    // Resource names of the open popups, bottom first.
    std::vector<std::string> PopupResources();
    // Press at a canvas point, drag to another in `frames` steps, hold still for `holdFrames`,
    // release.
    void Drag(ui::Vec2 from, ui::Vec2 to, int frames = 10, int holdFrames = 0);

    std::shared_ptr<const board::LevelDifficulty> difficulty;
    std::function<bool(std::string_view)> levelExists;
    std::function<std::string()> facebookAvatar;
    int comingFromMap = 0;  // times the map raised the flag for the game screen

private:
    void RegisterMap();
};

}  // namespace cf::test
