#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/scene/sprite_draw.h"
#include "systems/hud/hud_layout.h"
#include "ui/rect_transform.h"

// The game screen's own interface around the board, authored in code as plain scene objects in
// canvas units: the top bar (level, lives, coins, settings), the powerup bar, the top canvas shown
// over end-of-level popups, and the powerup and skip overlays. Their looks are data, below, for
// the renderer to draw.
namespace cf::play {

namespace in_level_looks {

inline constexpr std::string_view kTopBar = "hud_top_bar";
inline constexpr std::string_view kBalancePlate = "widget_plate";
inline constexpr std::string_view kLivesIcon = "icon_heart";
inline constexpr std::string_view kCoinsIcon = "icon_coin";
inline constexpr std::string_view kSettingsButton = "button_settings";
inline constexpr std::string_view kPowerupBar = "hud_powerup_bar";
inline constexpr std::string_view kPowerupLocked = "powerup_locked";
inline constexpr std::string_view kPowerupMore = "badge_buy";
inline constexpr std::string_view kPowerupTick = "badge_tick";
inline constexpr std::string_view kPowerupAmount = "badge_count";
// The bar's icons, in the order of its buttons: hammer, rolling pin, magic wand.
inline constexpr std::array<std::string_view, 3> kBoosterSprites = {
    "powerup_icon_hammer", "powerup_icon_rolling_pin", "powerup_icon_magic_wand"};
inline constexpr std::string_view kPowerupSlot = "powerup_slot";
inline constexpr std::string_view kMovesWord = "MOVES";
inline constexpr std::string_view kSkipPrompt = "Tap to skip";

// Numbers on the light plates and panels take the art's outline brown; white stays for text on
// the dark bars and the red count badges.
inline constexpr scene::Rgba kDarkText{0.29f, 0.17f, 0.11f, 1.0f};

// Sizes in canvas units. The bottom band under a nine-row board is only about 160 units high on
// the shortest screens, so the powerup bar and its buttons fit in 150.
inline constexpr float kTopBarHeight = 160.0f;
inline constexpr ui::Vec2 kPowerupBarSize{720.0f, 150.0f};
inline constexpr float kPowerupBarLift = 80.0f;  // the bar's centre above the bottom edge
inline constexpr float kPowerupButtonSize = 150.0f;
inline constexpr float kPowerupButtonGap = 230.0f;
inline constexpr float kPopupPowerupButtonSize = 220.0f;
// The goals panel's centre above the screen's centre, and its scale: between the balances and
// the top of the tallest board on every screen shape.
inline constexpr float kGoalsPanelY = 574.0f;
inline constexpr float kGoalsPanelScale = 1.2f;
// Goal slots stand this far apart in the panel's units.
inline constexpr float kGoalSlotSpacing = 150.0f;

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
    scene::ObjectId skipPlate;  // behind the skip prompt while it shows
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
// The top canvas's coins plate where the in-level coins plate stands (top right), or, over a
// shop, at the top left: there the shop's close button would be under it.
void PlaceTopCoinsPlate(scene::Scene& scene, const InLevelInterface& ui, ui::Vec2 canvasSize,
                        bool overAShop);

InLevelInterface BuildInLevelInterface(scene::Scene& scene, scene::ObjectId canvas,
                                       ui::Vec2 canvasSize);

// Hangs the goals panel, the score bar and the moves counter in the centre group, sized to fill
// the room between the balances and the board on every screen shape, and gives their numbers
// the dark text.
void PlaceGoalsHud(scene::Scene& scene, const systems::HudObjects& hud, const InLevelInterface& ui);
// Spreads the slots that show the level's `goals` evenly about the panel's middle.
void CentreGoalSlots(scene::Scene& scene, const systems::HudObjects& hud, int goals);

// A powerup button's objects under `parent`, `size` units square, the button part catching the
// pointer.
PowerupButtonObjects BuildPowerupButtonObjects(
    scene::Scene& scene, scene::ObjectId parent, std::string name, ui::Vec2 position,
    std::string_view icon, int order, float size = in_level_looks::kPopupPowerupButtonSize);

// The element's centre in canvas units.
ui::Vec2 ElementCentre(const scene::Scene& scene, scene::ObjectId element);

// Moves an element's anchored position by `offset` and lays it out again.
void MoveElement(scene::Scene& scene, scene::ObjectId element, ui::Vec2 offset,
                 ui::Vec2 canvasSize);

}  // namespace cf::play
