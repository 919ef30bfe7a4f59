#pragma once

#include <string>
#include <vector>

#include "board/level_data.h"

// How different the levels look from each other: their outlines (where the holes are), their
// layouts (what stands on every cell, colours and counters aside) and pairs so alike that a player
// would take one for the other. Shared by `crumbfold-sim validate` and the level generator.
namespace cf::sim {

// Two levels whose cells differ in less than this share are near-duplicates.
inline constexpr double kNearDuplicateShare = 0.10;

// The holes of the board, with its size.
std::string OutlineKey(const board::LevelData& level);
// The look of every cell: hole, plain tile, the piece's kind (blockers by type) and its cover.
std::string LayoutKey(const board::LevelData& level);

// The share of cells that differ between the two boards, laid over each other centred across and
// from the top; a cell off one board counts as a hole there. Cells that are holes on both boards
// are left out. 0 for identical layouts, 1 for nothing in common.
double CellDifference(const board::LevelData& a, const board::LevelData& b);

struct NearDuplicate {
    int first = 0;
    int second = 0;
    double difference = 0;
};

struct VarietySurvey {
    int levels = 0;
    int outlines = 0;
    int layouts = 0;
    // The outline most levels share, and how many share it.
    int commonestOutlineUses = 0;
    int levelsWithHoles = 0;
    int medianBlockers = 0;
    std::vector<NearDuplicate> nearDuplicates;
};

VarietySurvey SurveyVariety(const std::vector<board::LevelData>& levels);
// A few lines for people: the counts, then one line per near-duplicate pair.
std::string FormatVariety(const VarietySurvey& survey);

}  // namespace cf::sim
