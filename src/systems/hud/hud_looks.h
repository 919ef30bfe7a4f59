#pragma once

#include <string>
#include <string_view>
#include <vector>

// Sprite names and sizes of the in-level interface, in one place so the art's naming can change
// here only. Goal icons reuse the board's piece sprites.
namespace cf::systems::hud_looks {

inline constexpr std::string_view kGoalsPanel = "goals_panel";
inline constexpr std::string_view kGoalTick = "goal_tick";
inline constexpr std::string_view kStarLit = "score_star_lit";
inline constexpr std::string_view kStarUnlit = "score_star_unlit";
inline constexpr std::string_view kScoreBarFrame = "score_bar_frame";
inline constexpr std::string_view kScoreBarFill = "score_bar_fill";
inline constexpr std::string_view kStarParticles = "particle_sparkle";
inline constexpr std::string_view kMovesBanner = "moves_banner";

// Star markers are 70 units wide; close thresholds keep them this far apart, with a little air.
inline constexpr float kStarMarkerGap = 84.0f;
// The fill's length; the frame around it is 16 units wider at each end.
inline constexpr float kScoreBarWidth = 608.0f;

inline constexpr int kHudOrder = 20;

// The goal icons, indexed by the enumeration each list names.
struct GoalIcons {
    std::vector<std::string> colorTileSprites;        // ColorTileType
    std::vector<std::string> slotSprites;             // SlotType
    std::vector<std::string> blockerTileSprites;      // BlockerType
    std::vector<std::string> collectibleTileSprites;  // CollectibleType
    std::string basketTileSprites;
    std::string timeBombTileSprites;
    std::string butterflySprite;
};

GoalIcons DefaultGoalIcons();

}  // namespace cf::systems::hud_looks
