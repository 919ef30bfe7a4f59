#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "board/level_data.h"

namespace cf::systems {
class GoalsWidget;
}

// What the game screen fills in on the popups it opens. A popup class implements the part it
// shows; the screen finds it on the opened popup and, on a popup without it, stores its results
// all the same and logs that nothing could be shown.
namespace cf::play {

class EndGamePopupApi {
public:
    virtual ~EndGamePopupApi() = default;
    virtual void SetLevel(int level) = 0;
    virtual void SetScore(int score) = 0;
    virtual void SetReward(int coins) = 0;
    // The list is built from the panel's shown goal slots; `goals` is not read.
    virtual void SetGoals(const std::vector<board::LevelGoalData>& goals,
                          const systems::GoalsWidget& goalsWidget) = 0;

protected:
    EndGamePopupApi() = default;
    EndGamePopupApi(const EndGamePopupApi&) = default;
    EndGamePopupApi& operator=(const EndGamePopupApi&) = default;
};

class WinPopupApi : public virtual EndGamePopupApi {
public:
    virtual void SetStars(int stars) = 0;
    virtual void SetHighScore() = 0;
};

class LosePopupApi : public virtual EndGamePopupApi {
public:
    // The pre-game powerup buttons, from the stored counts.
    virtual void InitializePowerup() = 0;
    virtual void UpdatePowerupAmount() = 0;
};

class OutOfMovesPopupApi {
public:
    virtual ~OutOfMovesPopupApi() = default;
    virtual void SetGoals(const std::vector<board::LevelGoalData>& goals,
                          const systems::GoalsWidget& goalsWidget) = 0;

protected:
    OutOfMovesPopupApi() = default;
    OutOfMovesPopupApi(const OutOfMovesPopupApi&) = default;
    OutOfMovesPopupApi& operator=(const OutOfMovesPopupApi&) = default;
};

class ConfirmationPopupApi {
public:
    virtual ~ConfirmationPopupApi() = default;
    // Shows `secondary`; `primary` is a title that is not shown. Accept runs `onAccept`.
    virtual void SetInfo(std::string_view primary, std::string_view secondary,
                         std::function<void()> onAccept) = 0;
    virtual void SetGoals(const std::vector<board::LevelGoalData>& goals,
                          const systems::GoalsWidget& goalsWidget) = 0;

protected:
    ConfirmationPopupApi() = default;
    ConfirmationPopupApi(const ConfirmationPopupApi&) = default;
    ConfirmationPopupApi& operator=(const ConfirmationPopupApi&) = default;
};

// The popup resources the game screen opens.
namespace popup_names {
inline constexpr std::string_view WinPopup = "Popups/WinPopup";
inline constexpr std::string_view LosePopup = "Popups/LosePopup";
inline constexpr std::string_view OutOfMovesPopup = "Popups/OutOfMovesPopup";
inline constexpr std::string_view PausePopup = "Popups/GameSettingsPopup";
inline constexpr std::string_view ConfirmationPopup = "Popups/ConfirmationPopup";
inline constexpr std::string_view EndGameAwardPopup = "Popups/EndGameAwardPopup";
inline constexpr std::string_view BuyCoinsPopup = "Popups/BuyCoinsPopup";
inline constexpr std::string_view BuyLivesPopup = "Popups/BuyLivesPopup";
inline constexpr std::string_view ConnectionPopup = "Popups/ConnectionPopup";
}  // namespace popup_names

}  // namespace cf::play
