/*
 * Turns a fixed table of ingredient units per block of levels into goals for single levels, and
 * reports how a set of levels compares with that table. ScheduleIngredients works block by block:
 * it subtracts what the other levels give, cuts the rest into goals, merges them towards the room
 * there is and deals them out after a seeded shuffle. IngredientTable goes the other way and adds
 * up the goals that IngredientGoalsOf finds in finished levels. Block and Column turn a level and
 * a type into indexes without checking them, so None and levels out of range must be ruled out
 * first.
 */
#include "ingredients.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "board/gameplay_constants.h"
#include "board/level_mechanics.h"
#include "rng.h"

namespace cf::levelgen {
namespace {

using board::CollectibleType;

constexpr int kTypes = 8;  // Cake .. Sugar
// MaxLevel has to be a multiple of kBlockSize: the division drops a partial block, and
// Block(MaxLevel) would then point one row past kPlan.
constexpr int kBlocks = board::GameplayConstants::MaxLevel / kBlockSize;

// Units per block, columns in CollectibleType order: Cake, Cupcake, Donut, Choco, Egg, Flour,
// Milk, Sugar. The plain baking staples come first; the finished treats join as the game goes on.
constexpr std::array<std::array<int, kTypes>, kBlocks> kPlan = {{
    {0, 0, 0, 0, 10, 8, 6, 6},  // 1-20
    {0, 0, 0, 6, 8, 8, 6, 6},   // 21-40
    {0, 0, 6, 6, 6, 6, 6, 6},   // 41-60
    {0, 6, 6, 6, 6, 6, 6, 6},   // 61-80
    {6, 6, 6, 6, 6, 6, 6, 6},   // 81-100
    {6, 6, 6, 6, 6, 6, 6, 6},   // 101-120
    {7, 7, 7, 7, 7, 7, 7, 7},   // 121-140
    {7, 7, 7, 7, 7, 7, 7, 7},   // 141-160
    {8, 8, 8, 8, 7, 7, 7, 7},   // 161-180
    {8, 8, 8, 8, 7, 7, 7, 7},   // 181-200
}};

// Levels count from 1, so the subtraction keeps a block's last level inside it: 20 gives 19 / 20 =
// 0, and 21 gives 20 / 20 = 1.
int Block(int level) {
    return (level - 1) / kBlockSize;
}

// Column 0 is enumerator value 1, as None has no column. Column() is the inverse, and both rely on
// the enumerators keeping the order of kPlan's columns.
CollectibleType TypeAt(int column) {
    return static_cast<CollectibleType>(column + 1);
}
int Column(CollectibleType type) {
    return static_cast<int>(type) - 1;
}

// Goal size grows with the game: two or three units early, five or six at the end.
int ChunkSize(int block) {
    // Blocks 0 to 2 give 2, blocks 3 to 5 give 3, and block 9 gives 5. This is a target only:
    // rounding and merging in ScheduleIngredients can move a goal away from it.
    return 2 + block / 3;
}

}  // namespace

int PlannedUnits(int level, CollectibleType type) {
    if (type == CollectibleType::None || level < 1 || level > board::GameplayConstants::MaxLevel) {
        return 0;
    }
    return kPlan[Block(level)][Column(type)];
}

std::vector<IngredientGoal> IngredientGoalsOf(const board::LevelData& level) {
    std::vector<IngredientGoal> goals;
    for (const board::LevelGoalData& goal : level.Goals) {
        if (goal.Type == board::GoalType::CollectCollectibles) {
            goals.push_back({goal.CollectibleType, goal.Amount});
        }
    }
    return goals;
}

bool IsIngredientLevel(int level) {
    const bool introduction = std::any_of(std::begin(board::kMechanicIntroductions),
                                          std::end(board::kMechanicIntroductions),
                                          [&](const auto& intro) { return intro.level == level; });
    if (introduction) {
        return false;
    }
    if (level <= 10) {
        return level == 3 || level == 5 || level == 7;
    }
    // In levels 21-40 this picks 22, 24, 27, 29, 32, 34, 37 and 39, less those that introduce a
    // mechanic.
    return level % 5 == 2 || level % 5 == 4;
}

std::map<int, std::vector<IngredientGoal>> ScheduleIngredients(
    const std::map<int, std::vector<IngredientGoal>>& otherLevels, std::uint64_t seed) {
    std::map<int, std::vector<IngredientGoal>> schedule;
    for (int block = 0; block < kBlocks; ++block) {
        const int first = block * kBlockSize + 1;
        const int last = first + kBlockSize - 1;
        std::array<int, kTypes> left = kPlan[block];
        for (const auto& [level, goals] : otherLevels) {
            if (level >= first && level <= last && !IsIngredientLevel(level)) {
                for (const IngredientGoal& goal : goals) {
                    // Levels that give more than the plan leave zero, not a debt; the surplus is
                    // not charged to another ingredient or block.
                    left[Column(goal.type)] = std::max(0, left[Column(goal.type)] - goal.amount);
                }
            }
        }
        std::vector<int> levels;
        int capacity = 0;
        for (int level = first; level <= last; ++level) {
            if (IsIngredientLevel(level)) {
                levels.push_back(level);
                // Capacity counts goals, not units. The limit per level is repeated in the dealing
                // loop below, and the two must change together.
                capacity += level <= 10 ? 1 : 2;
            }
        }
        // Split each ingredient into goals of about the block's size, as evenly as it goes.
        std::vector<IngredientGoal> chunks;
        const int size = ChunkSize(block);
        for (int column = 0; column < kTypes; ++column) {
            const int units = left[column];
            // Rounds units / size to the nearest whole number, but to at least 1, because a small
            // rest would otherwise divide by zero below. 7 units at size 4 give (7 + 2) / 4 = 2
            // parts.
            const int parts = std::max(1, (units + size / 2) / size);
            for (int part = 0; part < parts && units > 0; ++part) {
                // The first units % parts goals take one unit more, so nothing is lost: 7 units in
                // 2 parts become 4 and 3.
                chunks.push_back({TypeAt(column), units / parts + (part < units % parts ? 1 : 0)});
            }
        }
        // Too many goals for the levels: merge the two smallest of one ingredient.
        while (static_cast<int>(chunks.size()) > capacity && !levels.empty()) {
            // The full plan for levels 1-20 makes 5 + 4 + 3 + 3 = 15 goals of two units, while its
            // seven ingredient levels hold at most 3 * 1 + 4 * 2 = 11, so merging is needed there.
            // Sorting again before each merge brings the smallest goals to the front, and the type
            // breaks ties so that the order is fixed.
            std::sort(chunks.begin(), chunks.end(), [](const auto& a, const auto& b) {
                return a.amount != b.amount ? a.amount < b.amount : a.type < b.type;
            });
            bool merged = false;
            for (std::size_t i = 0; i < chunks.size() && !merged; ++i) {
                for (std::size_t j = i + 1; j < chunks.size() && !merged; ++j) {
                    if (chunks[i].type == chunks[j].type) {
                        chunks[i].amount += chunks[j].amount;
                        chunks.erase(chunks.begin() + static_cast<std::ptrdiff_t>(j));
                        merged = true;
                    }
                }
            }
            // Each ingredient is down to one goal, so no merge is possible and the loop could not
            // end by itself.
            if (!merged) {
                break;
            }
        }
        // A generator per block keeps a change in one block's goals from shifting the shuffle of
        // the others.
        Rng rng(seed + static_cast<std::uint64_t>(block) * 7919u);
        rng.Shuffle(chunks);
        // Hand the goals out round the block's levels, never two of one ingredient in a level.
        std::size_t next = 0;
        for (const IngredientGoal& chunk : chunks) {
            for (std::size_t tries = 0; tries < levels.size(); ++tries) {
                // The search starts behind the level that took the last goal and wraps round once,
                // so goals spread out instead of filling the first levels. A goal that no level
                // can take is not scheduled.
                const int level = levels[(next + tries) % levels.size()];
                // This leaves no empty entries behind: a level without goals is neither full nor a
                // repeat, so it takes the goal at once.
                auto& goals = schedule[level];
                const bool full = static_cast<int>(goals.size()) >= (level <= 10 ? 1 : 2);
                const bool repeat = std::any_of(goals.begin(), goals.end(), [&](const auto& g) {
                    return g.type == chunk.type;
                });
                if (!full && !repeat) {
                    goals.push_back(chunk);
                    next = (next + tries + 1) % levels.size();
                    break;
                }
            }
        }
    }
    return schedule;
}

std::string IngredientTable(const std::vector<board::LevelData>& levels) {
    std::array<std::array<int, kTypes>, kBlocks> actual{};
    std::array<int, kTypes> early{};
    for (const board::LevelData& level : levels) {
        for (const IngredientGoal& goal : IngredientGoalsOf(level)) {
            if (goal.type == CollectibleType::None || level.Number < 1 ||
                level.Number > board::GameplayConstants::MaxLevel) {
                continue;
            }
            actual[Block(level.Number)][Column(goal.type)] += goal.amount;
            if (level.Number <= kLevelsBeforeLab) {
                early[Column(goal.type)] += goal.amount;
            }
        }
    }
    std::string text = "Ingredient goals per block of 20 levels (in the levels / planned):\n";
    char line[160];
    std::snprintf(line, sizeof line, "%-9s", "levels");
    text += line;
    for (int column = 0; column < kTypes; ++column) {
        std::snprintf(line, sizeof line, " %8s", std::string(EnumName(TypeAt(column))).c_str());
        text += line;
    }
    text += "    total\n";
    std::array<int, kTypes> sumActual{};
    std::array<int, kTypes> sumPlan{};
    // Formats one table line with cells such as 12/10 for actual and planned. All pieces go
    // through the one `line` buffer, so each must be appended before the next is printed.
    const auto row = [&](const std::string& label, const std::array<int, kTypes>& got,
                         const std::array<int, kTypes>& plan) {
        std::snprintf(line, sizeof line, "%-9s", label.c_str());
        std::string out = line;
        int got_total = 0;
        int plan_total = 0;
        for (int column = 0; column < kTypes; ++column) {
            std::snprintf(
                line, sizeof line, " %8s",
                (std::to_string(got[column]) + "/" + std::to_string(plan[column])).c_str());
            out += line;
            got_total += got[column];
            plan_total += plan[column];
        }
        std::snprintf(line, sizeof line, " %8s\n",
                      (std::to_string(got_total) + "/" + std::to_string(plan_total)).c_str());
        return out + line;
    };
    for (int block = 0; block < kBlocks; ++block) {
        const std::string label =
            std::to_string(block * kBlockSize + 1) + "-" + std::to_string((block + 1) * kBlockSize);
        text += row(label, actual[block], kPlan[block]);
        for (int column = 0; column < kTypes; ++column) {
            sumActual[column] += actual[block][column];
            sumPlan[column] += kPlan[block][column];
        }
    }
    text += row("all", sumActual, sumPlan);
    text += "Levels 1-" + std::to_string(kLevelsBeforeLab) + " (before the Lab opens):";
    for (int column = 0; column < kTypes; ++column) {
        if (early[column] > 0) {
            text +=
                " " + std::string(EnumName(TypeAt(column))) + " " + std::to_string(early[column]);
        }
    }
    return text + "\n";
}

}  // namespace cf::levelgen
