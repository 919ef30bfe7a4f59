#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "ui/rect_transform.h"

// The game screen's own interface around the board, authored in code as plain scene objects in
// canvas units: the top bar (level, lives, coins, settings), the powerup bar, the top canvas shown
// over end-of-level popups, and the powerup and skip overlays. Their looks are data, below, for
// the renderer to draw.
namespace cf::play {

namespace in_level_looks {

inline constexpr std::string_view kTopBar = "hud_top_bar";
inline constexpr std::string_view kLivesButton = "widget_plate";
inline constexpr std::string_view kCoinsButton = "widget_plate";
inline constexpr std::string_view kSettingsButton = "button_settings";
inline constexpr std::string_view kPowerupBar = "hud_powerup_bar";
inline constexpr std::string_view kPowerupLocked = "powerup_locked";
inline constexpr std::string_view kPowerupMore = "badge_buy";
inline constexpr std::string_view kPowerupTick = "badge_tick";
inline constexpr std::string_view kPowerupAmount = "badge_count";
// The bar's icons, in the order of its buttons: hammer, rolling pin, magic wand.
inline constexpr std::array<std::string_view, 3> kBoosterSprites = {
    "powerup_icon_hammer", "powerup_icon_rolling_pin", "powerup_icon_magic_wand"};
inline constexpr std::string_view kSkipPrompt = "Tap to skip";

// Above the board and the HUD panel; the overlays dim everything below them but the top canvas.
inline constexpr int kInterfaceOrder = 30;
inline constexpr int kOverlayOrder = 100;
inline constexpr int kTopCanvasOrder = 900;
// Popups on the game screen, and their dimming panels, draw from here up.
inline constexpr int kPopupLayer = 200;

}  // namespace in_level_looks

// One powerup button: the icon, and the button part with its face and count.
struct PowerupButtonObjects {
    scene::ObjectId root;
    scene::ObjectId powerupImage;  // Sprite
    scene::ObjectId button;        // hidden when the level does not offer the powerup
    scene::ObjectId buttonImage;   // Sprite: the face
    scene::ObjectId amountText;    // Label
};

struct InLevelInterface {
    scene::ObjectId topUI;
    scene::ObjectId levelText;  // Label
    scene::ObjectId livesButton;
    scene::ObjectId livesText;  // Label
    scene::ObjectId coinsButton;
    scene::ObjectId coinsText;  // Label
    scene::ObjectId settingsButton;
    scene::ObjectId centerGroup;
    scene::ObjectId holderSkipText;
    std::vector<scene::ObjectId> bottomUI;
    std::array<PowerupButtonObjects, 3> powerupButtons;
    scene::ObjectId topCanvas;
    scene::ObjectId topCoinsText;  // Label
    scene::ObjectId powerupCanvas;
    scene::ObjectId powerupImage;  // Sprite, faded in
    scene::ObjectId powerupText;   // Label, faded in
    scene::ObjectId skipCanvas;
    scene::ObjectId skipImage;
    scene::ObjectId skipText;
};

// Builds the interface under `canvas` (the screen's interface root). The overlays and the top
// canvas start hidden. Nothing here catches the pointer but the buttons: a tap on the board
// goes through the overlays to the board.
InLevelInterface BuildInLevelInterface(scene::Scene& scene, scene::ObjectId canvas,
                                       ui::Vec2 canvasSize);

// A powerup button's objects under `parent`, the button part catching the pointer.
PowerupButtonObjects BuildPowerupButtonObjects(scene::Scene& scene, scene::ObjectId parent,
                                               std::string name, ui::Vec2 position,
                                               std::string_view icon, int order);

// The element's centre in canvas units.
ui::Vec2 ElementCentre(const scene::Scene& scene, scene::ObjectId element);

// Moves an element's anchored position by `offset` and lays it out again.
void MoveElement(scene::Scene& scene, scene::ObjectId element, ui::Vec2 offset,
                 ui::Vec2 canvasSize);

}  // namespace cf::play
