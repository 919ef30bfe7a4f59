#pragma once

#include <memory>
#include <vector>

#include "board/game_configuration.h"
#include "board/level_data.h"
#include "play/level_popup_api.h"
#include "play/popups/goal_items.h"
#include "play/popups/level_popup_host.h"
#include "play/popups/level_popups.h"
#include "ui/animated_popup.h"
#include "ui/transition.h"

namespace cf::play {

// Where the shared parts of an end-of-level design sit, in the content's units (y up from its
// centre). A design without a score or reward keeps the labels hidden.
struct EndGameLayout {
    ui::Vec2 contentSize;
    float goalsY = 0.0f;
    float scoreY = 0.0f;
    float rewardY = 0.0f;
    bool showsScoreAndReward = true;
};

// Base of the win and lose popups: level, score, reward, the goal list with ticks and crosses,
// replay and close. While open it shows the game screen's top canvas.
class EndGamePopup : public ui::AnimatedPopup, public virtual EndGamePopupApi {
public:
    EndGamePopup(ui::UiContext& ui, scene::ObjectId root, const LevelPopupServices& services,
                 const EndGameLayout& layout);

    // "LEVEL " and the number.
    void SetLevel(int level) override;
    void SetScore(int score) override;
    void SetReward(int coin) override;
    // Shows twice the reward shown and returns the reward it read.
    int DoubleReward();
    // One entry per shown goal slot: a tick when its goal was met, a cross when not. `goals`
    // is not read; the icons and counts come from the panel.
    void SetGoals(const std::vector<board::LevelGoalData>& goals, const GoalSlots& goalsWidget);
    void SetGoals(const std::vector<board::LevelGoalData>& goals,
                  const systems::GoalsWidget& goalsWidget) override;

    // With a life left: restarts the level on the game screen; without: the lives shop over
    // this popup. Takes no life itself.
    void OnReplayButtonPressed();
    // Leaves the game screen.
    void OnCloseButtonPressed();

    scene::ObjectId scoreText;
    scene::ObjectId rewardText;
    scene::ObjectId levelText;
    scene::ObjectId goalGroup;
    std::vector<EndGameGoalItem> goalItems;
    ui::ScreenTransition transition;

protected:
    // What a design does just before its replay restarts the level.
    virtual void BeforeReplay() {}
    // The parent screen when it is the game screen.
    LevelPopupHost* GameScreen() const;

    std::shared_ptr<const board::GameConfiguration> gameConfig_;
};

}  // namespace cf::play
