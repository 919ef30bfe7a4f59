#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/enums.h"
#include "economy/shop/shop_screen.h"
#include "platform/scene/scene.h"

namespace cf::ui {
class Popup;
struct UiContext;
}  // namespace cf::ui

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

// The panel's shown slots in order 0, 1, 2. The game screen builds it from its GoalsWidget.
using GoalSlots = std::vector<ShownGoal>;

// A pre-game powerup button of the start and lose popups (PowerupButton in its pre-game use).
class PreGamePowerupButton {
public:
    virtual ~PreGamePowerupButton() = default;

    // Face and count from the stored count.
    virtual void Initialize() = 0;
    virtual void RefreshAmount() = 0;
    // The button's action: choose or un-choose, or the coin shop when none is owned.
    virtual void OnSelectedBooster() = 0;
    // Pays a chosen powerup and stores "use_boosters_{0}".
    virtual void OnRegisterBoosterForLevel() = 0;
};

// Builds the button for `type` inside `slot` (a 160 x 160 element of the popup's design). The
// popup owns the result; `owner` gives the button its screen (owner.ParentScreen) once open.
using PreGameButtonFactory = std::function<std::unique_ptr<PreGamePowerupButton>(
    ui::UiContext& ui, ui::Popup& owner, scene::ObjectId slot, board::PowerupType type)>;

}  // namespace cf::play
