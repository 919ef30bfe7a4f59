#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/tween/tween.h"
#include "tutorials/screen_tutorial.h"
#include "tutorials/tutorial_overlay.h"

namespace cf::play {
class PowerupButton;
class StartGamePopup;
}  // namespace cf::play

namespace cf::village {

class LevelScreen;

// The level map's tutorial: "Let's start with level 1." on a fresh install, the pointer back to
// the village at "next_level" 5, 8 and 11, and at 11 the Super Bomb chosen on the start popup of
// level 11. One chain per visit, chosen as the map starts; it removes itself when none is due
// and when its chain ends (Removed(); the screen destroys it on its next frame). The map does
// not scroll while a step shows.
class LevelTutorial final : public tutorials::ScreenTutorial {
public:
    static constexpr float kPopupDelay = 0.5f;

    LevelTutorial(village::LevelScreen& levelScreen, tutorials::ScreenTutorialOverlay overlay);
    ~LevelTutorial() override;

    // The first controller alive; a later one does not replace it.
    static LevelTutorial* Instance();

    void Start();
    void Update();

    void TutSelectLevel();
    void TutSelectLevel2();
    void TutClickLevel();
    void TutStartFirstLevel();
    void TutStartPowerupLevel();
    void TutClickSelectPowerup();
    void TutClickStartLevel();
    void TutBackMainScreen(int i);

    // The click targets (the settings of the same names); levelButton and homeButton are lit
    // copies of the map's buttons, the others invisible.
    scene::ObjectId levelButton;
    scene::ObjectId startGameButton;
    scene::ObjectId superBombPowerup;
    scene::ObjectId homeButton;

private:
    void OnRemove() override;
    void SelectLevel(std::string step, int level, std::string_view text);
    void OpenStartPopup(std::string step, int level, bool withPowerup);
    void PointAtPlay();
    play::StartGamePopup* StartPopup() const;

    village::LevelScreen& levelScreen_;
    scene::ObjectId homeButtonRef_;
    scene::ObjectId startGamePopup_;  // the start popup this tutorial opened
    play::PowerupButton* refPowerup_ = nullptr;
};

}  // namespace cf::village
