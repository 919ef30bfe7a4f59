#pragma once

#include <cstdint>
#include <string>

#include "online/playfab_client.h"

namespace cf::online {

// The part of a player's profile the leaderboard asks for.
struct PlayerProfileModel {
    std::string PlayerId;
    std::string DisplayName;
    std::string AvatarUrl;
};

// One row of a leaderboard as the back end sends it; Position counts from 0.
struct PlayerLeaderboardEntry {
    std::int32_t Position = 0;
    std::int32_t StatValue = 0;
    std::string PlayFabId;
    std::string DisplayName;
    PlayerProfileModel Profile;
};

// Entries of `data.Leaderboard`; rows that are not objects, or lack Position or StatValue, are
// skipped and logged.
std::vector<PlayerLeaderboardEntry> ParseLeaderboard(const Json& data, const std::string& where);

}  // namespace cf::online
