#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/enums.h"
#include "board/level_data.h"

// The ingredients the levels hand out (credited on a level's first three-star win) are planned per
// block of 20 levels, so the cake library can price its recipe stages against what a player has
// collected by then.
namespace cf::levelgen {

struct IngredientGoal {
    board::CollectibleType type = board::CollectibleType::None;
    int amount = 0;
};

inline constexpr int kBlockSize = 20;
// The Lab, and with it the cake library, opens once level 7 is won.
inline constexpr int kLevelsBeforeLab = 7;

// Planned units per ingredient in the block holding `level`.
int PlannedUnits(int level, board::CollectibleType type);

std::vector<IngredientGoal> IngredientGoalsOf(const board::LevelData& level);

// The levels the plan hands ingredient goals to. Introduction levels are left out: they teach
// their one mechanic.
bool IsIngredientLevel(int level);

// The ingredient goals of every ingredient level: each block's plan minus what its other levels
// already give (`otherLevels`: authored or kept levels that are not ingredient levels), split into
// goals of a few units and spread over the block's ingredient levels, one each on the first
// levels and two later. Whether an ingredient level is generated, authored or kept does not
// change the schedule, so turning a generated level into an authored one disturbs no other level.
std::map<int, std::vector<IngredientGoal>> ScheduleIngredients(
    const std::map<int, std::vector<IngredientGoal>>& otherLevels, std::uint64_t seed);

// Planned against actual units per block, the totals, and what levels 1 to kLevelsBeforeLab give.
std::string IngredientTable(const std::vector<board::LevelData>& levels);

}  // namespace cf::levelgen
