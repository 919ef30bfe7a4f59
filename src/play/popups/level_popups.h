#pragma once

#include <memory>
#include <string_view>

#include "board/game_configuration.h"
#include "board/level_difficulty.h"
#include "board/level_library.h"
#include "economy/coins_system.h"
#include "platform/desktop/url_opener.h"
#include "play/popups/level_popup_host.h"
#include "ui/popup_library.h"

namespace cf::play {

// Resource names of the level popups.
namespace popup_names {
inline constexpr std::string_view StartGame = "Popups/StartGamePopup";
inline constexpr std::string_view Pause = "Popups/GameSettingsPopup";
inline constexpr std::string_view Confirmation = "Popups/ConfirmationPopup";
inline constexpr std::string_view OutOfMoves = "Popups/OutOfMovesPopup";
inline constexpr std::string_view Lose = "Popups/LosePopup";
inline constexpr std::string_view Win = "Popups/WinPopup";
inline constexpr std::string_view EndGameAward = "Popups/EndGameAwardPopup";
inline constexpr std::string_view Connection = "Popups/ConnectionPopup";
inline constexpr std::string_view Alert = "Popups/AlertPopup";
inline constexpr std::string_view HomeSettings = "Popups/HomeSettingsPopup";
inline constexpr std::string_view MainSettings = "Popups/MainSettingsPopup";
inline constexpr std::string_view LevelSettings = "Popups/LevelSettingsPopup";
inline constexpr std::string_view Rate = "Popups/RatePopup";
// The lives shop a replay without lives opens (registered by the shops).
inline constexpr std::string_view BuyLives = "Popups/BuyLivesPopup";
}  // namespace popup_names

// Screens the popups lead to.
namespace screen_names {
inline constexpr std::string_view Home = "HomeScreen";
inline constexpr std::string_view Village = "MainScreen";
inline constexpr std::string_view LevelMap = "LevelScreen";
inline constexpr std::string_view Game = "GameScreen";
}  // namespace screen_names

// The long-lived objects the level popups take references to; they must outlive every popup.
struct LevelPopupServices {
    std::shared_ptr<const board::GameConfiguration> gameConfig;
    economy::CoinsSystem* coinsSystem = nullptr;
    // The rating reminder's store link; without it the rate button only logs.
    desktop::UrlOpener* urlOpener = nullptr;
    // The measured difficulty behind the start popup's "Hard" mark; none: the shipped table.
    std::shared_ptr<const board::LevelDifficulty> difficulty{};
    // The game's levels, which the start popup shows; none: the assets' levels.
    std::shared_ptr<board::LevelLibrary> levels{};
};

// Registers every popup above except the lives shop. A missing configuration or coin balance is
// logged here; the popups then use a configuration of zeros and pay no doubled reward.
void RegisterLevelPopups(ui::PopupLibrary& library, LevelPopupServices services);

}  // namespace cf::play
