#include "play/popups/lose_popup.h"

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
constexpr float kSlot = 160.0f;
constexpr float kSlotGap = 220.0f;

}  // namespace

std::vector<std::unique_ptr<PreGamePowerupButton>> CreatePreGameButtons(
    ui::UiContext& ui, ui::Popup& owner, scene::ObjectId parent, float y,
    const PreGameButtonFactory& factory) {
    std::vector<std::unique_ptr<PreGamePowerupButton>> buttons;
    scene::Scene& scene = ui.scene;
    const int count = static_cast<int>(std::size(kPreGamePowerups));
    for (int i = 0; i < count; ++i) {
        const board::PowerupType type = kPreGamePowerups[i];
        const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * kSlotGap;
        const scene::ObjectId slot =
            kit::CreatePicture(scene, "PowerupSlot", parent,
                               RectTransform::Fixed({kSlot, kSlot}, {x, y}), "powerup_slot");
        if (!factory) {
            continue;
        }
        if (auto button = factory(ui, owner, slot, type)) {
            buttons.push_back(std::move(button));
        }
    }
    return buttons;
}

LosePopup::LosePopup(ui::UiContext& ui, scene::ObjectId root, const LevelPopupServices& services)
    : EndGamePopup(ui, root, services, kLayout) {
    scene::Scene& scene = GetScene();
    kit::CreateLabel(scene, "Message", content_, RectTransform::Fixed({900, 80}, {0, 440}),
                     "Level failed", kit::kTitleSize);
    kit::CreateLabel(scene, "BoostersCaption", content_, RectTransform::Fixed({900, 60}, {0, 50}),
                     "Boosters for the next try", kit::kSmallSize);
    powerupButtons = CreatePreGameButtons(ui, *this, content_, -100, services.preGameButtons);
    kit::CreateTextButton(scene, "replay", content_, RectTransform::Fixed({420, 128}, {0, -420}),
                          kit::ButtonColor::Green, "Replay", [this] { OnReplayButtonPressed(); });
    kit::CreateCloseButton(scene, content_, [this] { OnCloseButtonPressed(); });
}

void LosePopup::InitializePowerup() {
    for (auto& button : powerupButtons) {
        button->Initialize();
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
