#include "play/popups/end_game_popup.h"

#include <charconv>

#include "economy/lives_system.h"
#include "platform/log/log.h"
#include "ui/base_screen.h"
#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;
using ui::RectTransform;

EndGamePopup::EndGamePopup(ui::UiContext& ui, scene::ObjectId root,
                           const LevelPopupServices& services, const EndGameLayout& layout)
    : AnimatedPopup(ui, root, layout.contentSize), gameConfig_(services.gameConfig) {
    scene::Scene& scene = GetScene();
    transition.Scene = std::string(screen_names::LevelMap);
    transition.transition = ui.transition;
    transition.Duration = ui::kScreenChangeSeconds;

    levelText = kit::CreateTitle(scene, content_, "");
    goalGroup = CreateGoalGroup(scene, content_, layout.goalsY);

    const scene::ObjectId score = ui::CreateElement(
        scene, "Score", content_, RectTransform::Fixed({600, 150}, {0, layout.scoreY}));
    kit::CreateLabel(scene, "Caption", score, RectTransform::Fixed({600, 56}, {0, 44}), "Score",
                     kit::kSmallSize);
    scoreText = kit::CreateLabel(scene, "ScoreText", score,
                                 RectTransform::Fixed({600, 84}, {0, -24}), "0", 76.0f);

    const scene::ObjectId reward = ui::CreateElement(
        scene, "Reward", content_, RectTransform::Fixed({360, 110}, {0, layout.rewardY}));
    kit::CreatePicture(scene, "Coin", reward, RectTransform::Fixed({96, 96}, {-64, 0}),
                       "icon_coin");
    rewardText = ui::CreateText(
        scene, "RewardText", reward, RectTransform::Fixed({200, 72}, {-6, 0}),
        ui::Text{
            .text = "0", .size = 64.0f, .color = kit::kInk, .alignment = scene::TextAlign::Left});
    kit::SetShown(scene, score, layout.showsScoreAndReward);
    kit::SetShown(scene, reward, layout.showsScoreAndReward);

    OnOpen.AddListener([this] {
        if (LevelPopupHost* host = GameScreen()) {
            host->OpenTopCanvas();
        }
    });
    OnClose.AddListener([this] {
        if (LevelPopupHost* host = GameScreen()) {
            host->CloseTopCanvas();
        }
    });
}

void EndGamePopup::SetLevel(int level) {
    kit::SetText(GetScene(), levelText, "LEVEL " + std::to_string(level));
}

void EndGamePopup::SetScore(int score) {
    kit::SetText(GetScene(), scoreText, std::to_string(score));
}

void EndGamePopup::SetReward(int coin) {
    kit::SetText(GetScene(), rewardText, std::to_string(coin));
}

// The number comes from the label, so SetReward must run first. A label of "50" becomes "100" and
// 50 is returned; a second call would show 200 and return 100.
int EndGamePopup::DoubleReward() {
    const std::string shown = kit::GetText(GetScene(), rewardText);
    int reward = 0;
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), reward);
    // The whole text has to be a number: "12a" parses as 12 but stops early, so it counts as an
    // error, as does an empty label.
    if (error != std::errc() || end != shown.data() + shown.size()) {
        log::Error("win popup: the reward shown (\"" + shown +
                   "\") is not a number; doubling 0 instead");
        reward = 0;
    }
    SetReward(reward * 2);
    return reward;
}

// Entries are added to the group and never cleared, so a second call would append to the first
// list.
void EndGamePopup::SetGoals(const std::vector<board::LevelGoalData>&,
                            const GoalSlots& goalsWidget) {
    scene::Scene& scene = GetScene();
    for (const ShownGoal& goal : goalsWidget) {
        EndGameGoalItem item = EndGameGoalItem::Create(scene, goalGroup);
        item.Initialize(scene, goal.icon, goal.remaining == 0);
        goalItems.push_back(item);
    }
}

void EndGamePopup::SetGoals(const std::vector<board::LevelGoalData>& goals,
                            const systems::GoalsWidget& goalsWidget) {
    SetGoals(goals, ShownGoalSlots(GetScene(), goalsWidget));
}

void EndGamePopup::OnReplayButtonPressed() {
    LevelPopupHost* host = GameScreen();
    if (!host) {
        return;
    }
    if (economy::LivesSystem{ui_.services.prefs}.GetLives(*gameConfig_) >= 1) {
        BeforeReplay();
        host->CloseTopCanvas();
        host->RestartGame();
        Close();
        return;
    }
    ParentScreen->OpenPopup<ui::Popup>(std::string(popup_names::BuyLives), {}, true);
}

// Leaves through the transition prepared in the constructor, without calling Close.
void EndGamePopup::OnCloseButtonPressed() {
    transition.PerformTransition();
}

// The cast gives null both for no parent and for a parent that is not a LevelPopupHost, so callers
// test the result.
LevelPopupHost* EndGamePopup::GameScreen() const {
    return dynamic_cast<LevelPopupHost*>(ParentScreen);
}

}  // namespace cf::play
