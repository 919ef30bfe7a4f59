#include "play/popups/out_of_moves_popup.h"

#include "ui/base_screen.h"
#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;
using ui::RectTransform;

OutOfMovesPopup::OutOfMovesPopup(ui::UiContext& ui, scene::ObjectId root,
                                 const LevelPopupServices& services)
    : AnimatedPopup(ui, root, {1040, 1200}),
      gameConfig(services.gameConfig),
      coinsSystem(services.coinsSystem) {
    scene::Scene& scene = GetScene();
    kit::CreateTitle(scene, content_, "Out of moves");
    const std::string extra = std::to_string(gameConfig->NumExtraMoves);
    kit::CreateLabel(scene, "Message", content_, RectTransform::Fixed({900, 60}, {0, 380}),
                     "Goals done so far:", kit::kBodySize);
    goalGroup = CreateGoalGroup(scene, content_, 200);
    kit::CreateLabel(scene, "Offer", content_, RectTransform::Fixed({900, 60}, {0, 0}),
                     "Watch a video for " + extra + " more moves!", kit::kSmallSize);
    kit::CreateTextButton(
        scene, "watch", content_, RectTransform::Fixed({440, 128}, {0, -170}),
        kit::ButtonColor::Orange, "+" + extra + " Moves", [this] { OnBuyButtonPressed(); },
        "icon_video");
    kit::CreateTextButton(scene, "quit", content_, RectTransform::Fixed({440, 128}, {0, -350}),
                          kit::ButtonColor::Red, "Give up", [this] { OnQuitButtonPressed(); });
}

void OutOfMovesPopup::Start() {
    AnimatedPopup::Start();
    // Null when the parent screen is not a LevelPopupHost; the handlers test for that and then
    // merely close the popup.
    gameScreen = dynamic_cast<LevelPopupHost*>(ParentScreen);
    gameAds = online::GameAds::instance();
}

void OutOfMovesPopup::SetGoals(const std::vector<board::LevelGoalData>&,
                               const GoalSlots& goalsWidget) {
    scene::Scene& scene = GetScene();
    // Entries are appended to any already in the group, so one call per popup gives one entry per
    // slot.
    for (const ShownGoal& goal : goalsWidget) {
        OutofMoveGoalItem item = OutofMoveGoalItem::Create(scene, goalGroup);
        item.Initialize(scene, goal.icon, goal);
        goalItems.push_back(item);
    }
}

void OutOfMovesPopup::SetGoals(const std::vector<board::LevelGoalData>& goals,
                               const systems::GoalsWidget& goalsWidget) {
    SetGoals(goals, ShownGoalSlots(GetScene(), goalsWidget));
}

void OutOfMovesPopup::OnBuyButtonPressed() {
    reward_.Start(
        gameAds, "Watch for extra moves",
        [this] {
            // Copied to a local before Close, so nothing of this popup is read once it has been
            // told to close.
            LevelPopupHost* screen = gameScreen;
            Close();
            if (screen) {
                screen->ContinueGame();
            }
        },
        [this] {
            // The failure path does not call Close, so the player can try again or give up after
            // the notice.
            if (ParentScreen) {
                ParentScreen->OpenPopup<ui::Popup>(std::string(popup_names::Connection), {}, false);
            }
        });
}

void OutOfMovesPopup::OnQuitButtonPressed() {
    // Copied before Close for the same reason as in the reward handler.
    LevelPopupHost* screen = gameScreen;
    Close();
    if (screen) {
        screen->CloseTopCanvas();
        screen->OpenLosePopup();
    }
}

}  // namespace cf::play
