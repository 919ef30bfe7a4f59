#pragma once

#include <memory>
#include <vector>

#include "board/game_configuration.h"
#include "online/game_ads.h"
#include "online/reward_request.h"
#include "play/level_popup_api.h"
#include "play/popups/goal_items.h"
#include "play/popups/level_popups.h"
#include "ui/animated_popup.h"

namespace cf::play {

// No moves left: watch a rewarded video for extra moves, or give up. It carries the
// configuration and the coin balance but spends no coins.
class OutOfMovesPopup final : public ui::AnimatedPopup, public OutOfMovesPopupApi {
public:
    OutOfMovesPopup(ui::UiContext& ui, scene::ObjectId root, const LevelPopupServices& services);

    // One entry per shown goal slot: done so far and the goal's amount. `goals` is not read.
    void SetGoals(const std::vector<board::LevelGoalData>& goals, const GoalSlots& goalsWidget);
    void SetGoals(const std::vector<board::LevelGoalData>& goals,
                  const systems::GoalsWidget& goalsWidget) override;
    // A watched video closes this popup and continues the level; a failed one opens the
    // connection notice and leaves this popup open.
    void OnBuyButtonPressed();
    // Closes this popup and has the game screen open the lose popup.
    void OnQuitButtonPressed();

    void Start() override;

    std::shared_ptr<const board::GameConfiguration> gameConfig;
    economy::CoinsSystem* coinsSystem = nullptr;
    scene::ObjectId goalGroup;
    std::vector<OutofMoveGoalItem> goalItems;
    LevelPopupHost* gameScreen = nullptr;
    online::GameAds* gameAds = nullptr;

private:
    online::RewardRequest reward_;
};

}  // namespace cf::play
