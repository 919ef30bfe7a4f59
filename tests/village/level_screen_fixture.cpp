#include "village/level_screen_fixture.h"

#include "platform/prefs/preferences.h"

namespace cf::test {

village::LevelScreen& LevelScreenFixture::OpenMap(const Prefs& prefs) {
    for (const auto& [key, value] : prefs) {
        services.Prefs().SetInt(key, value);
    }
    if (!shell.Screens().Exists("TestLevelMap")) {
        RegisterMap();
    }
    shell.Manager().Open("TestLevelMap");
    Step();
    return Map();
}

void LevelScreenFixture::RegisterMap() {
    shell.Screens().Register("TestLevelMap", [this](ui::UiContext& context) {
        return std::make_unique<village::LevelScreen>(
            context, village::LevelScreenServices{
                         .gameConfig = config,
                         .coins = coins,
                         .lives = lives,
                         .clock = clock,
                         .pointer = engine.pointer,
                         .difficulty = difficulty,
                         .levelExists = levelExists,
                         .facebookAvatar = facebookAvatar,
                         .comingFromLevelScreen = [this] { ++comingFromMap; },
                     });
    });
}

village::LevelScreen& LevelScreenFixture::Map() {
    return dynamic_cast<village::LevelScreen&>(Screen());
}

std::vector<std::string> LevelScreenFixture::PopupResources() {
    std::vector<std::string> names;
    for (scene::ObjectId root : Screen().CurrentPopups) {
        if (const ui::Popup* popup = Screen().FindPopup(root)) {
            names.push_back(popup->ResourceName);
        }
    }
    return names;
}

void LevelScreenFixture::Drag(ui::Vec2 from, ui::Vec2 to, int frames, int holdFrames) {
    PressAt(from);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        DragTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    for (int i = 0; i < holdFrames; ++i) {
        DragTo(to);
    }
    Release();
}

}  // namespace cf::test
