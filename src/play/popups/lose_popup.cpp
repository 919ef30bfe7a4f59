#include "play/popups/lose_popup.h"

#include "play/popups/pregame_buttons.h"
#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

constexpr EndGameLayout kLayout{.contentSize = {1040, 1300},
                                .goalsY = 250,
                                .scoreY = 0,
                                .rewardY = 0,
                                .showsScoreAndReward = false};

}  // namespace

LosePopup::LosePopup(ui::UiContext& ui, scene::ObjectId root, const LevelPopupServices& services)
    : EndGamePopup(ui, root, services, kLayout) {
    scene::Scene& scene = GetScene();
    kit::CreateLabel(scene, "Message", content_, RectTransform::Fixed({900, 80}, {0, 440}),
                     "Level failed", kit::kTitleSize);
    kit::CreateLabel(scene, "BoostersCaption", content_, RectTransform::Fixed({900, 60}, {0, 50}),
                     "Boosters for the next try", kit::kSmallSize);
    powerupButtons = CreatePreGameButtons(ui_.services, scene, content_, -110);
    kit::CreateTextButton(scene, "replay", content_, RectTransform::Fixed({420, 128}, {0, -420}),
                          kit::ButtonColor::Green, "Replay", [this] { OnReplayButtonPressed(); });
    kit::CreateCloseButton(scene, content_, [this] { OnCloseButtonPressed(); });
}

void LosePopup::InitializePowerup() {
    for (auto& button : powerupButtons) {
        // Reads ParentScreen at the time of the call, so the popup must have been given its parent
        // by then.
        button->Initialize(ParentScreen);
    }
}

void LosePopup::UpdatePowerupAmount() {
    for (auto& button : powerupButtons) {
        button->RefreshAmount();
    }
}

void LosePopup::OnPrepareBeforePlay() {
    for (auto& button : powerupButtons) {
        button->OnRegisterBoosterForLevel();
    }
}

}  // namespace cf::play
