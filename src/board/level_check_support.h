#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/level_data.h"
#include "board/level_validation.h"

// Shared by the level checks (level_validation.cpp, level_goal_checks.cpp,
// level_tutorial_checks.cpp); not part of the board's interface.
namespace cf::board::checks {

// Collects the problems of one file.
class Report {
public:
    Report(std::string file, std::vector<ContentProblem>& out)
        : file_(std::move(file)), out_(out) {}

    void Add(std::string field, std::string reason) {
        out_.push_back({file_, std::move(field), std::move(reason)});
    }

private:
    std::string file_;
    std::vector<ContentProblem>& out_;
};

// Cell lookups by column and row over a level whose Tiles list has Width × Height entries.
class BoardView {
public:
    explicit BoardView(const LevelData& level) : level_(level) {}

    int Width() const { return level_.Width; }
    int Height() const { return level_.Height; }
    int Cells() const { return level_.Width * level_.Height; }
    int Index(int x, int y) const { return x + y * level_.Width; }
    int X(int index) const { return index % level_.Width; }
    int Y(int index) const { return index / level_.Width; }
    bool Inside(int x, int y) const {
        return x >= 0 && y >= 0 && x < level_.Width && y < level_.Height;
    }
    const LevelTileData& At(int index) const { return level_.Tiles[index]; }
    const LevelTileData& At(int x, int y) const { return level_.Tiles[Index(x, y)]; }
    bool IsHole(int x, int y) const { return At(x, y).TileType == TileType::Hole; }
    bool IsStone(int x, int y) const {
        const LevelTileData& tile = At(x, y);
        return tile.TileType == TileType::Blocker && tile.BlockerType == BlockerType::Stone;
    }
    const LevelData& Level() const { return level_; }

private:
    const LevelData& level_;
};

inline std::string CellField(int index) {
    return "Tiles[" + std::to_string(index) + "]";
}
inline std::string GoalField(std::size_t index) {
    return "Goals[" + std::to_string(index) + "]";
}

// "Color3 (2)": the name a designer reads and the number the file holds.
template <NamedEnum E>
std::string Named(E value) {
    return std::string(EnumName(value)) + " (" + std::to_string(static_cast<int>(value)) + ")";
}

bool HasColor(const LevelData& level, ColorTileType color);

// Goals: count, amounts and whether the board can meet each one.
void CheckGoals(const LevelData& level, const BoardView& board, Report& report);
// The introduction levels: the tutorial's cells hold what it talks about.
void CheckTutorialLevel(const LevelData& level, const BoardView& board, Report& report);

}  // namespace cf::board::checks
