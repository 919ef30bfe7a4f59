#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "board/asset_root.h"
#include "board/game_configuration.h"
#include "board/level_data.h"
#include "board/level_difficulty.h"

// Whole-game content checks: what the readers cannot see in one record (a goal that cannot be
// met, a mechanic that arrives before its introduction, a tutorial pointing at the wrong piece).
namespace cf::board {

// One fault in the shipped data. Field is the path inside the file ("Goals[1].Amount"), empty
// when the fault is the file itself.
struct ContentProblem {
    std::string file;
    std::string field;
    std::string reason;

    // "levels/12.json: Goals[1].Amount is 40, but the board has 12 Jelly cells"
    std::string ToString() const;

    friend bool operator==(const ContentProblem&, const ContentProblem&) = default;
};

// The largest board the screen lays out.
inline constexpr int kMaxBoardSide = 9;
inline constexpr int kMinColors = 3;
inline constexpr int kMaxColors = 6;
// The goals panel has three slots.
inline constexpr int kMaxGoals = 3;
// Layers a waffle or an ice cover can be drawn with.
inline constexpr int kMaxWaffleLayers = 3;
inline constexpr int kMaxIceLayers = 3;

// Checks one level record as the file `file` names it; its Number decides which introduction
// rules apply.
std::vector<ContentProblem> ValidateLevel(const LevelData& level, const std::string& file);

std::vector<ContentProblem> ValidateGameConfiguration(const GameConfiguration& config,
                                                      const std::string& file);

// The measured difficulty must list every level from 1 to MaxLevel, and no other.
std::vector<ContentProblem> ValidateDifficulty(const LevelDifficulty& table,
                                               const std::string& file);

// Reads levels 1 to MaxLevel, their measured difficulty and the configuration under `assetRoot`
// through the game's readers and checks each; a file that does not load is one problem and the rest
// are still checked.
std::vector<ContentProblem> ValidateGameContent(
    const std::filesystem::path& assetRoot = AssetRoot());

}  // namespace cf::board
