#pragma once

#include <string>
#include <vector>

#include "economy/shop/shop_screen.h"

namespace cf::play {

// The game screen as its popups see it. GameScreen derives from BaseScreen and from this; a
// popup whose parent screen is not one (a confirmation opened elsewhere) leaves the game alone.
class LevelPopupHost : public economy::ShopGameScreen {
public:
    virtual void RestartGame() = 0;
    // After a watched video: the remaining moves become NumExtraMoves.
    virtual void ContinueGame() = 0;
    // Giving up: reports the failure and opens the lose popup a moment later.
    virtual void OpenLosePopup() = 0;
    // Takes one life.
    virtual void PenalizePlayer() = 0;
    // Asks before leaving; the pause popup stays open under the question.
    virtual void OpenQuitGamePopup() = 0;

protected:
    ~LevelPopupHost() = default;
};

// One shown slot of the game screen's goals panel, as the end-of-level lists copy it: the icon of
// the slot's first image, the goal's Amount and what is left of it.
struct ShownGoal {
    std::string icon;
    int total = 0;
    int remaining = 0;
};

// The panel's shown slots in order 0, 1, 2 (ShownGoalSlots reads them off a GoalsWidget).
using GoalSlots = std::vector<ShownGoal>;

}  // namespace cf::play
