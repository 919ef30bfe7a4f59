#include "online/leaderboard_entry.h"

#include "platform/log/log.h"

namespace cf::online {

using json_fields::Text;

std::vector<PlayerLeaderboardEntry> ParseLeaderboard(const Json& data, const std::string& where) {
    std::vector<PlayerLeaderboardEntry> entries;
    const auto list = data.find("Leaderboard");
    if (list == data.end() || !list->is_array()) {
        log::Error(where + ": Leaderboard: missing or not a list; read as empty");
        return entries;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& row = (*list)[i];
        const auto position = row.is_object() ? row.find("Position") : row.end();
        const auto value = row.is_object() ? row.find("StatValue") : row.end();
        if (!row.is_object() || position == row.end() || !json_fields::IsInt32(*position) ||
            value == row.end() || !json_fields::IsInt32(*value)) {
            log::Error(where + ": Leaderboard[" + std::to_string(i) +
                       "]: needs 32-bit integer Position and StatValue; skipped");
            continue;
        }
        PlayerLeaderboardEntry entry;
        entry.Position = position->get<std::int32_t>();
        entry.StatValue = value->get<std::int32_t>();
        entry.PlayFabId = Text(row, "PlayFabId");
        entry.DisplayName = Text(row, "DisplayName");
        if (const auto profile = row.find("Profile");
            profile != row.end() && profile->is_object()) {
            entry.Profile.PlayerId = Text(*profile, "PlayerId");
            entry.Profile.DisplayName = Text(*profile, "DisplayName");
            entry.Profile.AvatarUrl = Text(*profile, "AvatarUrl");
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace cf::online
