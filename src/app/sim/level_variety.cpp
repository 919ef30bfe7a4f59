#include "app/sim/level_variety.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace cf::sim {
namespace {

using board::LevelData;
using board::LevelTileData;
using board::TileType;

// One character for what stands on a cell and one for its cover; '#' alone is a hole.
std::string CellLook(const LevelTileData& tile) {
    if (tile.TileType == TileType::Hole) {
        return "#.";
    }
    char piece = '?';
    switch (tile.TileType) {
        case TileType::Color:
        case TileType::RandomColor:
            piece = '.';
            break;
        case TileType::Blocker:
            piece = static_cast<char>('A' + static_cast<int>(tile.BlockerType));
            break;
        default:
            piece = static_cast<char>('a' + static_cast<int>(tile.TileType));
            break;
    }
    return std::string{piece, static_cast<char>('0' + static_cast<int>(tile.SlotType))};
}

// The look of (x, y) in a frame of `frameWidth` columns with the board centred across it.
std::string LookInFrame(const LevelData& level, int frameWidth, int x, int y) {
    const int offset = (frameWidth - level.Width) / 2;
    const int lx = x - offset;
    if (lx < 0 || lx >= level.Width || y >= level.Height) {
        return "#.";
    }
    return CellLook(level.Tiles[lx + y * level.Width]);
}

std::string SizeKey(const LevelData& level) {
    return std::to_string(level.Width) + "x" + std::to_string(level.Height) + ":";
}

}  // namespace

std::string OutlineKey(const LevelData& level) {
    std::string key = SizeKey(level);
    for (const LevelTileData& tile : level.Tiles) {
        key += tile.TileType == TileType::Hole ? '#' : '.';
    }
    return key;
}

std::string LayoutKey(const LevelData& level) {
    std::string key = SizeKey(level);
    for (const LevelTileData& tile : level.Tiles) {
        key += CellLook(tile);
    }
    return key;
}

double CellDifference(const LevelData& a, const LevelData& b) {
    const int width = std::max(a.Width, b.Width);
    const int height = std::max(a.Height, b.Height);
    int compared = 0;
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::string lookA = LookInFrame(a, width, x, y);
            const std::string lookB = LookInFrame(b, width, x, y);
            if (lookA == "#." && lookB == "#.") {
                continue;
            }
            ++compared;
            differing += lookA != lookB ? 1 : 0;
        }
    }
    return compared == 0 ? 0.0 : static_cast<double>(differing) / compared;
}

VarietySurvey SurveyVariety(const std::vector<LevelData>& levels) {
    VarietySurvey survey;
    survey.levels = static_cast<int>(levels.size());
    std::map<std::string, int> outlines;
    std::set<std::string> layouts;
    std::vector<int> blockers;
    for (const LevelData& level : levels) {
        ++outlines[OutlineKey(level)];
        layouts.insert(LayoutKey(level));
        const auto holes = std::count_if(level.Tiles.begin(), level.Tiles.end(), [](const auto& t) {
            return t.TileType == TileType::Hole;
        });
        survey.levelsWithHoles += holes > 0 ? 1 : 0;
        blockers.push_back(static_cast<int>(
            std::count_if(level.Tiles.begin(), level.Tiles.end(),
                          [](const auto& t) { return t.TileType == TileType::Blocker; })));
    }
    survey.outlines = static_cast<int>(outlines.size());
    survey.layouts = static_cast<int>(layouts.size());
    for (const auto& [key, uses] : outlines) {
        survey.commonestOutlineUses = std::max(survey.commonestOutlineUses, uses);
    }
    if (!blockers.empty()) {
        std::sort(blockers.begin(), blockers.end());
        survey.medianBlockers = blockers[blockers.size() / 2];
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (std::size_t j = i + 1; j < levels.size(); ++j) {
            const double difference = CellDifference(levels[i], levels[j]);
            if (difference < kNearDuplicateShare) {
                survey.nearDuplicates.push_back({levels[i].Number, levels[j].Number, difference});
            }
        }
    }
    return survey;
}

std::string FormatVariety(const VarietySurvey& survey) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "variety: %d levels, %d distinct outlines (the commonest used by %d), %d "
                  "distinct layouts, %d with holes, median %d blocker cells, %zu near-duplicate "
                  "pair%s (cells differing under %.0f %%)\n",
                  survey.levels, survey.outlines, survey.commonestOutlineUses, survey.layouts,
                  survey.levelsWithHoles, survey.medianBlockers, survey.nearDuplicates.size(),
                  survey.nearDuplicates.size() == 1 ? "" : "s", 100 * kNearDuplicateShare);
    std::string text = line;
    for (const NearDuplicate& pair : survey.nearDuplicates) {
        std::snprintf(line, sizeof line,
                      "near-duplicate: levels %d and %d differ in %.1f %% of cells\n", pair.first,
                      pair.second, 100 * pair.difference);
        text += line;
    }
    return text;
}

}  // namespace cf::sim
