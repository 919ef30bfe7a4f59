/*
 * Builds the popups of the game screen out of one panel image, text labels and named buttons.
 * StandInPopup stacks that content and finds labels again by name, so the setters of the derived
 * popups reduce to formatting a string. Button handlers reach the game through Game(), which can
 * be null, and send it commands such as restarting, continuing or leaving. Rewarded videos go
 * through RewardRequest, which subscribes to a shared advert object and calls back into the popup
 * that asked. RegisterStandInPopups puts the popups in the library and has to run after the
 * factories that should take precedence over them.
 */
#include "play/stand_in_popups.h"

#include "online/firebase_manager.h"
#include "online/game_ads.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/components.h"
#include "play/game_screen.h"
#include "systems/hud/goal_widget.h"
#include "systems/hud/goals_widget.h"
#include "ui/animated_button.h"
#include "ui/base_screen.h"
#include "ui/elements.h"
#include "ui/sound_player.h"

namespace cf::play::standin {

using ui::RectTransform;

namespace {

constexpr float kRowHeight = 110.0f;
constexpr int kOrder = 10;

// The widget's goal holds what is still to be collected, so progress is the level's amount minus
// that. With an amount of 20 and 5 left the line ends in "15/20".
std::string GoalLine(const systems::GoalWidget& widget) {
    const board::LevelGoalData& data = widget.GetGoalData();
    const int left = widget.GetLevelGoal().Amount();
    return std::string(board::EnumName(data.Type)) + " " + std::to_string(data.Amount - left) +
           "/" + std::to_string(data.Amount);
}

// Joins the goals in use into one line, with a verdict for each. Two goals of 20, one complete and
// one with 5 left, end in "20/20 done" and "15/20 missed", separated by a comma. Widgets without a
// goal leave no gap, because the separator depends on the text so far and not on the index.
std::string GoalsText(const systems::GoalsWidget& goalsWidget) {
    std::string text;
    for (const systems::GoalWidget* widget : goalsWidget.GetGoalWidgets()) {
        if (!widget->HasGoal()) {
            continue;
        }
        text += (text.empty() ? "" : ", ") + GoalLine(*widget) +
                (widget->IsCompleted() ? " done" : " missed");
    }
    return text;
}

}  // namespace

StandInPopup::StandInPopup(ui::UiContext& ui, scene::ObjectId root) : ui::Popup(ui, root) {
    // Labels and buttons become children of this box, and lookups by name start from it. The panel
    // has sorting order 10, labels and buttons 11, and the lose popup's powerups 12, so content
    // stays in front of the panel.
    box_ = ui::CreateImage(GetScene(), "Box", root, RectTransform::Fixed({900.0f, 1000.0f}),
                           ui::Image{.sprite = "popup_panel", .sortingOrder = kOrder});
}

scene::ObjectId StandInPopup::AddButton(std::string name, std::function<void()> action) {
    scene::Scene& scene = GetScene();
    // The name is copied here because it is moved into the image just below.
    buttonNames_.push_back(name);
    const scene::ObjectId button = ui::CreateImage(
        scene, std::move(name), box_, RectTransform::Fixed({600.0f, 90.0f}, {0.0f, nextY_}),
        ui::Image{.sprite = "button_green", .sortingOrder = kOrder + 1});
    // Labels and buttons share this cursor, so the order of the Add calls is the layout. It starts
    // at 380 and drops by 110: the first three rows sit at 380, 270 and 160.
    nextY_ -= kRowHeight;
    ui::AddAnimatedButton(scene, button, std::move(action));
    return button;
}

scene::ObjectId StandInPopup::AddLabel(std::string name, std::string text) {
    const scene::ObjectId label = ui::CreateText(
        GetScene(), std::move(name), box_, RectTransform::Fixed({800.0f, 90.0f}, {0.0f, nextY_}),
        ui::Text{.text = std::move(text), .size = 44.0f, .sortingOrder = kOrder + 1});
    nextY_ -= kRowHeight;
    return label;
}

void StandInPopup::SetText(std::string_view label, std::string text) {
    // A name with no label under the box is ignored, so a setter may run on a popup that lacks
    // that row.
    if (auto* found = GetScene().GetComponent<scene::Label>(GetScene().FindChild(box_, label))) {
        found->text = std::move(text);
    }
}

std::string StandInPopup::Text(std::string_view label) const {
    const auto* found = GetScene().GetComponent<scene::Label>(GetScene().FindChild(box_, label));
    return found == nullptr ? std::string() : found->text;
}

// Null when there is no parent screen or when it is some other kind of screen, so callers test the
// result before using it.
play::GameScreen* StandInPopup::Game() const {
    return dynamic_cast<play::GameScreen*>(ParentScreen);
}

void StandInPopup::OpenOver(std::string_view name, bool clickablePanel) {
    if (ParentScreen != nullptr) {
        ParentScreen->OpenPopup<ui::Popup>(std::string(name), {}, clickablePanel);
    }
}

// Starts one video and connects its outcome to the two callbacks. When it returns false, neither
// callback will run, so a caller that needs to react has to look at the result.
bool RewardRequest::Ask(std::string_view reason, std::function<void()> done,
                        std::function<void()> failed) {
    online::GameAds* ads = online::GameAds::instance();
    if (ads == nullptr) {
        log::Error("rewarded video: the run has no advert access point");
        return false;
    }
    // Clears the pair left by an earlier request, so pressing the button twice does not leave two
    // reward handlers subscribed.
    Drop();
    done_ = ads->OnRewardDone.Subscribe([this, done = std::move(done)] {
        Drop();
        done();
    });
    failed_ = ads->OnRewardFail.Subscribe([this, failed = std::move(failed)] {
        Drop();
        failed();
    });
    // Comes after both subscriptions, so an outcome reported during this call still finds its
    // handlers.
    ads->ShowVideo();
    online::FirebaseManager::LogWatchAds(reason);
    return true;
}

// Also runs from the destructor, because the handlers capture this object and must not stay
// subscribed after it is gone. The advert object is fetched again and may be missing by then, in
// which case only the ids are reset.
void RewardRequest::Drop() {
    if (online::GameAds* ads = online::GameAds::instance()) {
        ads->OnRewardDone.Unsubscribe(done_);
        ads->OnRewardFail.Unsubscribe(failed_);
    }
    // Pending() reads done_, so resetting the ids is what marks the request as finished.
    done_ = {};
    failed_ = {};
}

// These four rows are added before any row of a derived class, since the base constructor runs
// first. Opening and closing the popup also opens and closes the game's top canvas.
EndGamePopup::EndGamePopup(ui::UiContext& ui, scene::ObjectId root) : StandInPopup(ui, root) {
    transition_.transition = ui.transition;
    AddLabel("Level");
    AddLabel("Score", "0");
    AddLabel("Reward", "0");
    AddLabel("Goals");
    OnOpen.AddListener([this] {
        if (play::GameScreen* game = Game()) {
            game->OpenTopCanvas();
        }
    });
    OnClose.AddListener([this] {
        if (play::GameScreen* game = Game()) {
            game->CloseTopCanvas();
        }
    });
}

void EndGamePopup::SetLevel(int level) {
    SetText("Level", "LEVEL " + std::to_string(level));
}

void EndGamePopup::SetScore(int score) {
    SetText("Score", std::to_string(score));
}

void EndGamePopup::SetReward(int coins) {
    // The number is kept beside its text so that DoubleReward can calculate with it instead of
    // parsing the label.
    reward_ = coins;
    SetText("Reward", std::to_string(coins));
}

void EndGamePopup::SetGoals(const std::vector<board::LevelGoalData>&,
                            const systems::GoalsWidget& goalsWidget) {
    SetText("Goals", GoalsText(goalsWidget));
}

// With a reward of 50 the label changes to 100 and 50 is returned, which is the extra amount the
// caller has to pay out. A second call would start from 100.
int EndGamePopup::DoubleReward() {
    const int read = reward_;
    SetReward(read * 2);
    return read;
}

void EndGamePopup::OnReplayButtonPressed() {
    play::GameScreen* game = Game();
    if (game == nullptr) {
        return;
    }
    // A replay needs at least one life. Without one the popup stays open and the lives popup
    // appears over it.
    if (game->FreeLivesChecker().Lives() >= 1) {
        // Has to precede RestartGame: the lose popup registers the chosen boosters for the level
        // here.
        BeforeReplay();
        game->CloseTopCanvas();
        game->RestartGame();
        Close();
    } else {
        OpenOver(popup_names::BuyLivesPopup, true);
    }
}

// Leaves through a screen transition and does not close the popup itself. The target scene is
// asked for at the moment of the press, while the transition object was set in the constructor.
void EndGamePopup::OnCloseButtonPressed() {
    if (play::GameScreen* game = Game()) {
        transition_.Scene = game->ExitScreen();
        transition_.PerformTransition();
    }
}

WinPopup::WinPopup(ui::UiContext& ui, scene::ObjectId root) : EndGamePopup(ui, root) {
    // The base class has already used the rows from 380 to 50, so the stars start at -60.
    AddLabel("Stars", "0");
    AddLabel("HighScore");
    AddButton("continue", [this] { OnCloseButtonPressed(); });
    AddButton("replay", [this] { OnReplayButtonPressed(); });
    AddButton("watch", [this] { OnDoubleCoinButtonPressed(); });
}

void WinPopup::SetStars(int stars) {
    SetText("Stars", std::to_string(stars));
}

void WinPopup::SetHighScore() {
    SetText("HighScore", "NEW BEST");
}

void WinPopup::OnDoubleCoinButtonPressed() {
    // This reward_ is the popup's own video request. The coin count of the same name is private to
    // the base class and is reached through DoubleReward.
    reward_.Ask(
        "Watch for double coins",
        [this] {
            const int read = DoubleReward();
            if (play::GameScreen* game = Game()) {
                // Only the amount read before doubling is added: for a label going from 50 to 100,
                // that is 50 coins.
                game->Coins().BuyCoins(read);
            }
            // Once per win: the button goes.
            GetScene().SetActive(GetScene().FindChild(box_, "watch"), false);
        },
        [this] { OpenOver(popup_names::ConnectionPopup, false); });
}

LosePopup::LosePopup(ui::UiContext& ui, scene::ObjectId root) : EndGamePopup(ui, root) {
    AddButton("replay", [this] { OnReplayButtonPressed(); });
    AddButton("close", [this] { OnCloseButtonPressed(); });
    const board::PowerupType pregame[] = {board::PowerupType::FiveMove,
                                          board::PowerupType::MagicRainbow,
                                          board::PowerupType::SuperBomb};
    // The three buttons are placed by hand at x -250, 0 and 250, in a row at -400, below the last
    // stacked button at -170.
    float x = -250.0f;
    for (const board::PowerupType type : pregame) {
        PowerupButtonObjects objects = BuildPowerupButtonObjects(
            GetScene(), box_, "Pregame" + std::string(board::EnumName(type)), {x, -400.0f},
            "powerup_" + std::string(board::EnumName(type)), kOrder + 2);
        // The object is built under a name starting with "Pregame" and then renamed to the plain
        // type name, which is the name later lookups have to use.
        GetScene().SetName(objects.button, std::string(board::EnumName(type)));
        auto button = std::make_unique<PowerupButton>(GetScene(), objects, type);
        // The click handler keeps this plain pointer. The unique_ptr moves into the vector, but
        // the button stays at the same address, so the pointer holds for as long as
        // powerupButtons_ owns it.
        PowerupButton* raw = button.get();
        ui::AddAnimatedButton(GetScene(), objects.button, [raw] { raw->OnSelectedBooster(); });
        powerupButtons_.push_back(std::move(button));
        x += 250.0f;
    }
}

// Hands the parent screen to the buttons, so it must be called once ParentScreen is set, which the
// constructor cannot rely on.
void LosePopup::InitializePowerup() {
    for (const auto& button : powerupButtons_) {
        button->Initialize(ParentScreen);
    }
}

void LosePopup::UpdatePowerupAmount() {
    for (const auto& button : powerupButtons_) {
        button->RefreshAmount();
    }
}

void LosePopup::OnPrepareBeforePlay() {
    for (const auto& button : powerupButtons_) {
        button->OnRegisterBoosterForLevel();
    }
}

// An unknown type yields the first button instead of an error. The list is filled in the
// constructor, so there is a first one.
PowerupButton& LosePopup::Button(board::PowerupType type) {
    for (const auto& button : powerupButtons_) {
        if (button->Type() == type) {
            return *button;
        }
    }
    return *powerupButtons_.front();
}

OutOfMovesPopup::OutOfMovesPopup(ui::UiContext& ui, scene::ObjectId root) : StandInPopup(ui, root) {
    AddLabel("Goals");
    AddButton("watch", [this] { OnBuyButtonPressed(); });
    AddButton("quit", [this] { OnQuitButtonPressed(); });
}

// Shows progress without the done or missed verdict that the end-of-level popups add, as the level
// can still be continued.
void OutOfMovesPopup::SetGoals(const std::vector<board::LevelGoalData>&,
                               const systems::GoalsWidget& goalsWidget) {
    std::string text;
    for (const systems::GoalWidget* widget : goalsWidget.GetGoalWidgets()) {
        if (widget->HasGoal()) {
            text += (text.empty() ? "" : ", ") + GoalLine(*widget);
        }
    }
    SetText("Goals", text);
}

void OutOfMovesPopup::OnBuyButtonPressed() {
    reward_.Ask(
        "Watch for extra moves",
        [this] {
            // The game is looked up before Close, so the call that follows does not depend on the
            // popup's state after closing.
            play::GameScreen* game = Game();
            Close();
            if (game != nullptr) {
                game->ContinueGame();
            }
        },
        [this] { OpenOver(popup_names::ConnectionPopup, false); });
}

// Quitting leads to the lose popup, not straight out of the level. This popup and the top canvas
// are closed before that one opens.
void OutOfMovesPopup::OnQuitButtonPressed() {
    play::GameScreen* game = Game();
    Close();
    if (game != nullptr) {
        game->CloseTopCanvas();
        game->OpenLosePopup();
    }
}

PausePopup::PausePopup(ui::UiContext& ui, scene::ObjectId root) : StandInPopup(ui, root) {
    AddButton("continue", [this] { Close(); });
    AddButton("restart", [this] { OnRestartPressed(); });
    AddButton("quit", [this] {
        if (play::GameScreen* game = Game()) {
            game->OpenQuitGamePopup();
        }
    });
    // The switch reads the current setting on each press and writes its opposite, so it keeps no
    // state that could differ from the sound player's.
    AddButton("music", [] {
        const bool on = ui::SoundPlayer::IsMusicEnabled();
        ui::SoundPlayer::SetMusicEnabled(!on);
    });
    AddButton("sound", [] {
        const bool on = ui::SoundPlayer::IsSoundEnabled();
        ui::SoundPlayer::SetSoundEnabled(!on);
    });
}

void PausePopup::OnRestartPressed() {
    play::GameScreen* game = Game();
    if (game == nullptr) {
        return;
    }
    // The accept action keeps object ids instead of popup pointers, because either popup may be
    // gone by the time it runs. FindPopup resolves them then, and one that is no longer found is
    // skipped.
    const scene::ObjectId pause = Root();
    game->OpenPopup<ui::Popup>(
        std::string(popup_names::ConfirmationPopup),
        [game, pause](ui::Popup& opened) {
            auto* confirmation = dynamic_cast<ConfirmationPopupApi*>(&opened);
            if (confirmation == nullptr) {
                return;
            }
            const scene::ObjectId self = opened.Root();
            confirmation->SetInfo("Restart game",
                                  "Do you really want to restart the game? (You will lose a life)",
                                  [game, pause, self] {
                                      // The penalty is applied before the restart, and the two
                                      // popups close last, the pause popup first.
                                      game->PenalizePlayer();
                                      game->RestartGame();
                                      for (const scene::ObjectId root : {pause, self}) {
                                          if (ui::Popup* popup = game->FindPopup(root)) {
                                              popup->Close();
                                          }
                                      }
                                  });
        },
        true);
}

ConfirmationPopup::ConfirmationPopup(ui::UiContext& ui, scene::ObjectId root)
    : StandInPopup(ui, root) {
    AddLabel("Message");
    AddLabel("Goals");
    AddButton("accept", [this] { OnAcceptButtonPressed(); });
    AddButton("close", [this] { Close(); });
}

// Only the secondary text is shown; the first argument is ignored. A later call replaces both the
// message and the action.
void ConfirmationPopup::SetInfo(std::string_view, std::string_view secondary,
                                std::function<void()> onAccept) {
    SetText("Message", std::string(secondary));
    onAcceptAction = std::move(onAccept);
}

void ConfirmationPopup::SetGoals(const std::vector<board::LevelGoalData>&,
                                 const systems::GoalsWidget& goalsWidget) {
    std::string text;
    for (const systems::GoalWidget* widget : goalsWidget.GetGoalWidgets()) {
        if (widget->HasGoal()) {
            text += (text.empty() ? "" : ", ") + GoalLine(*widget);
        }
    }
    SetText("Goals", text);
}

// Accepting does not close the popup, so the action has to do that, as the restart action does.
// Before SetInfo has supplied an action, the button does nothing.
void ConfirmationPopup::OnAcceptButtonPressed() {
    if (onAcceptAction) {
        // The action may close this popup or leave the screen.
        const std::function<void()> action = onAcceptAction;
        action();
    }
}

void EndGameAwardPopup::Start() {
    StandInPopup::Start();
    // The timer is set after the base class has started and closes the popup after 1.55 seconds
    // without any input.
    After(kShownSeconds, [this] { Close(); });
}

BuyCoinsPopup::BuyCoinsPopup(ui::UiContext& ui, scene::ObjectId root) : StandInPopup(ui, root) {
    AddLabel("Tab", "0");
    AddButton("close", [this] { Close(); });
}

void BuyCoinsPopup::OnTab(int tab) {
    SetText("Tab", std::to_string(tab));
}

NoticePopup::NoticePopup(ui::UiContext& ui, scene::ObjectId root) : StandInPopup(ui, root) {
    AddButton("close", [this] { Close(); });
}

void RegisterStandInPopups(ui::PopupLibrary& library) {
    // A name that already has a factory is left alone, so a design registered earlier wins and
    // calling this function again adds nothing.
    const auto add = [&library](std::string_view name, ui::PopupLibrary::Factory factory) {
        if (!library.Exists(name)) {
            library.Register(std::string(name), std::move(factory));
        }
    };
    add(popup_names::WinPopup, ui::MakePopupFactory<WinPopup>("WinPopup"));
    add(popup_names::LosePopup, ui::MakePopupFactory<LosePopup>("LosePopup"));
    add(popup_names::OutOfMovesPopup, ui::MakePopupFactory<OutOfMovesPopup>("OutOfMovesPopup"));
    add(popup_names::PausePopup, ui::MakePopupFactory<PausePopup>("PausePopup"));
    add(popup_names::ConfirmationPopup,
        ui::MakePopupFactory<ConfirmationPopup>("ConfirmationPopup"));
    add(popup_names::EndGameAwardPopup,
        ui::MakePopupFactory<EndGameAwardPopup>("EndGameAwardPopup"));
    add(popup_names::BuyCoinsPopup, ui::MakePopupFactory<BuyCoinsPopup>("BuyCoinsPopup"));
    // The lives and connection notices share one class and differ only in the resource name they
    // are built from.
    add(popup_names::BuyLivesPopup, ui::MakePopupFactory<NoticePopup>("BuyLivesPopup"));
    add(popup_names::ConnectionPopup, ui::MakePopupFactory<NoticePopup>("ConnectionPopup"));
}

}  // namespace cf::play::standin
