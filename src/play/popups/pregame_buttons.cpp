#include "play/popups/pregame_buttons.h"

#include "play/in_level_interface.h"
#include "ui/animated_button.h"
#include "ui/popup_kit.h"
#include "ui/pressed_look.h"

namespace cf::play {

namespace {

constexpr float kSlot = 200.0f;
constexpr float kSlotGap = 240.0f;
constexpr int kOrder = 2;  // the face and count above the slot art

std::string IconOf(board::PowerupType type) {
    switch (type) {
        case board::PowerupType::SuperBomb:
            return "powerup_icon_super_bomb";
        case board::PowerupType::FiveMove:
            return "powerup_icon_five_move";
        // Every type without a case of its own gets the rainbow icon, so a new pre-game type needs
        // a case here.
        default:
            return "powerup_icon_magic_rainbow";
    }
}

}  // namespace

PowerupButton::Looks PreGameLooks() {
    return {.lockedSprite = "powerup_locked",
            .moreSprite = "badge_buy",
            .tickSprite = "badge_tick",
            .amountSprite = "badge_count"};
}

std::vector<std::unique_ptr<PowerupButton>> CreatePreGameButtons(GameServices& services,
                                                                 scene::Scene& scene,
                                                                 scene::ObjectId parent, float y) {
    std::vector<std::unique_ptr<PowerupButton>> buttons;
    const int count = static_cast<int>(std::size(kPreGamePowerups));
    for (int i = 0; i < count; ++i) {
        const board::PowerupType type = kPreGamePowerups[i];
        const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * kSlotGap;
        ui::kit::CreatePicture(scene, "PowerupSlot", parent,
                               ui::RectTransform::Fixed({kSlot, kSlot}, {x, y}), "powerup_slot");
        const std::string name(board::EnumName(type));
        PowerupButtonObjects objects = BuildPowerupButtonObjects(scene, parent, "Pregame" + name,
                                                                 {x, y}, IconOf(type), kOrder);
        scene.SetName(objects.button, name);
        auto button =
            std::make_unique<PowerupButton>(services, scene, objects, type, PreGameLooks());
        PowerupButton* raw = button.get();
        ui::AddAnimatedButton(scene, objects.button, [raw] { raw->OnSelectedBooster(); });
        ui::AddPressedLook(scene, objects.button, false, objects.root);
        buttons.push_back(std::move(button));
    }
    return buttons;
}

}  // namespace cf::play
