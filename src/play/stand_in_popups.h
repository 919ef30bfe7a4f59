#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/reward_event.h"
#include "play/level_popup_api.h"
#include "play/powerup_button.h"
#include "ui/popup.h"
#include "ui/popup_library.h"
#include "ui/transition.h"

// Plain popups for the game screen's popup resources, for as long as the real designs are not
// registered: each shows its values as text and has the buttons its resource offers, named as the
// simulator presses them, with the behaviour the game gives those buttons.
namespace cf::play::standin {

// A popup with a box of labels and named buttons, stacked from the top of the box.
class StandInPopup : public ui::Popup {
public:
    StandInPopup(ui::UiContext& ui, scene::ObjectId root);

    // The label's text, for tests and dumps; empty when there is no such label.
    std::string Text(std::string_view label) const;
    std::vector<std::string> ButtonNames() const { return buttonNames_; }

protected:
    scene::ObjectId AddButton(std::string name, std::function<void()> action);
    scene::ObjectId AddLabel(std::string name, std::string text = {});
    void SetText(std::string_view label, std::string text);
    // The parent screen when it is a game screen.
    play::GameScreen* Game() const;
    // Opens `name` over this popup on the parent screen.
    void OpenOver(std::string_view name, bool clickablePanel);

    scene::ObjectId box_;

private:
    float nextY_ = 380.0f;
    std::vector<std::string> buttonNames_;
};

// Asks for one rewarded video; exactly one of the two handlers runs, after both are dropped.
class RewardRequest {
public:
    RewardRequest() = default;
    ~RewardRequest() { Drop(); }
    RewardRequest(const RewardRequest&) = delete;
    RewardRequest& operator=(const RewardRequest&) = delete;

    // False, with nothing asked, when the run has no advert access point.
    bool Ask(std::string_view reason, std::function<void()> done, std::function<void()> failed);
    bool Pending() const { return !done_.IsNull(); }

private:
    void Drop();

    online::RewardHandlerId done_;
    online::RewardHandlerId failed_;
};

// Win and lose share the end-of-level base: level, score, reward, goals; replay and close.
class EndGamePopup : public StandInPopup, public virtual EndGamePopupApi {
public:
    EndGamePopup(ui::UiContext& ui, scene::ObjectId root);

    void SetLevel(int level) override;
    void SetScore(int score) override;
    void SetReward(int coins) override;
    void SetGoals(const std::vector<board::LevelGoalData>& goals,
                  const systems::GoalsWidget& goalsWidget) override;
    // Shows twice the reward shown; returns the reward it read.
    int DoubleReward();
    void OnReplayButtonPressed();
    void OnCloseButtonPressed();

protected:
    virtual void BeforeReplay() {}

private:
    ui::ScreenTransition transition_;
    int reward_ = 0;
};

class WinPopup final : public EndGamePopup, public WinPopupApi {
public:
    WinPopup(ui::UiContext& ui, scene::ObjectId root);

    void SetStars(int stars) override;
    void SetHighScore() override;
    void OnDoubleCoinButtonPressed();

private:
    RewardRequest reward_;
};

class LosePopup final : public EndGamePopup, public LosePopupApi {
public:
    LosePopup(ui::UiContext& ui, scene::ObjectId root);

    void InitializePowerup() override;
    void UpdatePowerupAmount() override;
    // Commits the chosen pre-game powerups.
    void OnPrepareBeforePlay();
    PowerupButton& Button(board::PowerupType type);

protected:
    // The choice made here counts for the replay.
    void BeforeReplay() override { OnPrepareBeforePlay(); }

private:
    std::vector<std::unique_ptr<PowerupButton>> powerupButtons_;
};

class OutOfMovesPopup final : public StandInPopup, public OutOfMovesPopupApi {
public:
    OutOfMovesPopup(ui::UiContext& ui, scene::ObjectId root);

    void SetGoals(const std::vector<board::LevelGoalData>& goals,
                  const systems::GoalsWidget& goalsWidget) override;
    void OnBuyButtonPressed();
    void OnQuitButtonPressed();

private:
    RewardRequest reward_;
};

class PausePopup final : public StandInPopup {
public:
    PausePopup(ui::UiContext& ui, scene::ObjectId root);

    void OnRestartPressed();
};

class ConfirmationPopup final : public StandInPopup, public ConfirmationPopupApi {
public:
    ConfirmationPopup(ui::UiContext& ui, scene::ObjectId root);

    void SetInfo(std::string_view primary, std::string_view secondary,
                 std::function<void()> onAccept) override;
    void SetGoals(const std::vector<board::LevelGoalData>& goals,
                  const systems::GoalsWidget& goalsWidget) override;
    void OnAcceptButtonPressed();

private:
    std::function<void()> onAcceptAction;
};

// The award banner closes itself.
class EndGameAwardPopup final : public StandInPopup {
public:
    static constexpr double kShownSeconds = 1.55;

    EndGameAwardPopup(ui::UiContext& ui, scene::ObjectId root) : StandInPopup(ui, root) {}
    void Start() override;
};

class BuyCoinsPopup final : public StandInPopup, public BuyCoinsPopupApi {
public:
    BuyCoinsPopup(ui::UiContext& ui, scene::ObjectId root);
    void OnTab(int tab) override;
};

// A notice with nothing but a close button (the connection problem, the lives shop).
class NoticePopup final : public StandInPopup {
public:
    NoticePopup(ui::UiContext& ui, scene::ObjectId root);
};

// Registers a stand-in for each of the game screen's popup resources that has no factory yet.
void RegisterStandInPopups(ui::PopupLibrary& library);

}  // namespace cf::play::standin
