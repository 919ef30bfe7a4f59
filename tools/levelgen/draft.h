#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/level_data.h"

namespace cf::levelgen {

struct DraftCell {
    board::LevelTileData tile;
    // A plain tile whose permutation entry the tool picks (seeded), so the opening board has no
    // large same-coloured patches.
    bool pickColor = false;
};

struct PowerupFlags {
    bool hammer = false;
    bool rollingPin = false;
    bool magicWand = false;
};

// A level before the tool fills in what was left open: colours of plain tiles, moves, star scores,
// coins, powerups and the end-game award. Authored files and the generator both produce drafts.
struct LevelDraft {
    int number = 0;
    int width = 0;
    int height = 0;
    // width × height, row by row from the top.
    std::vector<DraftCell> cells;
    std::vector<board::ColorTileType> colors;
    std::vector<board::LevelGoalData> goals;
    std::optional<int> moves;
    std::optional<std::array<int, 3>> stars;
    std::optional<int> coins;
    std::optional<PowerupFlags> powerups;
    std::optional<bool> award;
    // Scales the spare moves when Moves is estimated: below 1 for a harder level.
    double movesFactor = 1.0;
    // Where it came from, for messages: "authored/6.txt" or "generated".
    std::string source;

    DraftCell& At(int x, int y) { return cells[x + y * width]; }
    const DraftCell& At(int x, int y) const { return cells[x + y * width]; }
};

}  // namespace cf::levelgen
