#pragma once

#include <string_view>

#include "platform/scene/object_id.h"
#include "play/headless_game.h"

namespace cf::sim {

// What `press <popup-or-screen> <button>` presses, for --help.
inline constexpr const char* kButtonHelp =
    "Buttons for 'press <popup-or-screen> <button>' (popups by resource name without Popups/):\n"
    "  GameScreen         settings coins lives Hammer RollingPin MagicWand\n"
    "  WinPopup           continue replay watch\n"
    "  LosePopup          replay close FiveMove MagicRainbow SuperBomb\n"
    "  OutOfMovesPopup    watch quit\n"
    "  GameSettingsPopup  continue restart quit music sound close\n"
    "  ConfirmationPopup  accept cancel close\n"
    "  EndGameAwardPopup  (closes itself)\n"
    "  ConnectionPopup    ok close\n"
    "  BuyCoinsPopup      tab0 tab1 tab2 close watch bundle0/BuyButton ...\n"
    "                     hammer/BuyButton rolling_pin/BuyButton magic_wand/BuyButton\n"
    "                     super_bomb/BuyButton five_move/BuyButton magic_rainbow/BuyButton\n"
    "  BuyLivesPopup      refill video close\n"
    "  BuyPowerupsPopup   buy close\n"
    "  MainScreen         Store Lab Shop map settings home coins lives Store/upgrade ...\n"
    "  DecorationPopup    <Name>/PriceTag <Name>/Select next previous close\n"
    "  DecorationPositionOverlay  apply cancel\n"
    "  UpgradeBuildingPopup  upgrade close\n"
    "  Tutorial           target (the click target the screen's tutorial shows)\n";

// The button `button` of the open popup `popup` (top first) or of the current screen by its name
// ("GameScreen", "HomeScreen"); null when there is none.
scene::ObjectId FindSimButton(play::HeadlessGame& game, std::string_view popup,
                              std::string_view button);

}  // namespace cf::sim
