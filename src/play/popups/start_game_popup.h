#pragma once

#include <memory>
#include <string>
#include <vector>

#include "play/popups/goal_icons.h"
#include "play/popups/goal_items.h"
#include "play/popups/level_popups.h"
#include "play/powerup_button.h"
#include "ui/animated_popup.h"
#include "ui/star_effect.h"
#include "ui/transition.h"

namespace cf::play {

// The level map's start popup: level number, best stars and score, the goals, the pre-game
// powerup choice and play. Filling it also fixes this play's colour order.
class StartGamePopup final : public ui::AnimatedPopup {
public:
    StartGamePopup(ui::UiContext& ui, scene::ObjectId root, const LevelPopupServices& services);

    // Shows level `levelNum` and stores its shuffled colour order for the game screen.
    void LoadLevelData(int levelNum);
    // Commits the powerup choice, stores the level and moves to the game screen. Lives are not
    // looked at here.
    void OnPlayButtonPressed();
    void OnPrepareBeforePlay();
    void UpdatePowerupAmount();
    PowerupButton* GetFirstPowerup();

    GoalIconSprites icons = GoalIconSprites::Default();
    scene::ObjectId levelText;
    scene::ObjectId difficultyText;  // "Hard" or "Super hard" on the hardest levels
    scene::ObjectId star1Image, star2Image, star3Image;
    scene::ObjectId goalGroup;
    scene::ObjectId playButton;
    scene::ObjectId scoreText;
    std::vector<std::unique_ptr<PowerupButton>> powerupButtons;
    std::vector<GoalItem> goalItems;
    int numLevel = 0;
    ui::ScreenTransition transition;

private:
    ui::StarEffect stars_;
    std::shared_ptr<const board::LevelDifficulty> difficulty_;
    std::shared_ptr<board::LevelLibrary> levels_;
};

}  // namespace cf::play
