#pragma once

#include <string_view>

// Stored preference keys of the three balances. Earlier saves use these names: never rename them.
namespace cf::economy::Keys {

inline constexpr std::string_view NumCoins = "num_coins";
inline constexpr std::string_view NumLives = "num_lives";
// Text: a 64-bit date value in decimal (see date_encoding.h).
inline constexpr std::string_view NextLifeTime = "next_life_time";
inline constexpr std::string_view PlayerStars = "player_stars";

}  // namespace cf::economy::Keys
