/*
 * Checks that a level which introduces a mechanic through a tutorial has the board and goals that
 * tutorial needs. CheckTutorialLevel first uses the introduction table to require the mechanic
 * both on the board and in a goal, then runs an exact layout check for levels 1, 6 and 9. Each
 * layout check calls BoardHolds before it reads any cell, because the framed cell indices are
 * fixed and a small board may lack them. Colour and adjacency helpers then decide whether the
 * framed cells can form a chain.
 */
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <span>

#include "board/level_check_support.h"
#include "board/level_mechanics.h"

namespace cf::board::checks {
namespace {

// The cells the first-game tutorial and the basket and waffle introductions frame, in the order
// they frame them.
constexpr int kFirstGameIngredientCells[] = {6, 8};
// The order matters here: LinkedInOrder requires each cell to touch the one listed before it.
constexpr int kFirstGameChainCells[] = {10, 11, 12, 13};
// The first cell is where the hand starts and must be a basket; the order of the others is not
// binding, as any order that links them is accepted.
constexpr int kBasketTutorialCells[] = {14, 2, 8, 13, 12};
constexpr int kWaffleTutorialCells[] = {18, 25, 26, 27};

std::string List(std::span<const int> cells) {
    std::string text;
    for (const int cell : cells) {
        text += (text.empty() ? "" : ", ") + std::to_string(cell);
    }
    return text;
}

// Cells a tutorial frames must exist: the board needs more cells than the largest index.
bool BoardHolds(const BoardView& board, std::span<const int> cells, int level, Report& report) {
    // The list must not be empty, since the result of max_element is read at once. For the basket
    // cells the largest index is 14, so 15 cells are enough and 14 are reported.
    const int largest = *std::max_element(cells.begin(), cells.end());
    if (board.Cells() > largest) {
        return true;
    }
    report.Add("Tiles", "has " + std::to_string(board.Cells()) +
                            " cells, but the tutorial of level " + std::to_string(level) +
                            " frames cells " + List(cells) + ", so the board needs at least " +
                            std::to_string(largest + 1));
    return false;
}

// Two cells chain together when they are the same colour for every colour permutation: both of
// one fixed colour, or both the same permutation entry.
std::optional<std::pair<bool, int>> ChainColor(const LevelTileData& tile) {
    switch (tile.TileType) {
        case TileType::Color:
        case TileType::Basket:
        case TileType::TimeBomb:
            // The flag separates fixed colours from permutation entries, so fixed colour 2 and
            // entry 2 do not compare equal although their numbers match.
            return std::pair{true, static_cast<int>(tile.ColorTileType)};
        case TileType::RandomColor:
            return std::pair{false, static_cast<int>(tile.RandomColorTileType)};
        default:
            return std::nullopt;
    }
}

// Diagonal neighbours touch as well, but a cell does not touch itself.
bool Touching(const BoardView& board, int a, int b) {
    return a != b && std::abs(board.X(a) - board.X(b)) <= 1 &&
           std::abs(board.Y(a) - board.Y(b)) <= 1;
}

bool LinkedInOrder(const BoardView& board, std::span<const int> cells) {
    for (std::size_t i = 1; i < cells.size(); ++i) {
        if (!Touching(board, cells[i - 1], cells[i])) {
            return false;
        }
    }
    return true;
}

// Whether one finger stroke can pass through every cell once, in some order.
bool LinkedInSomeOrder(const BoardView& board, std::span<const int> cells) {
    std::vector<int> order(cells.begin(), cells.end());
    // next_permutation stops after the last sorted order, so starting from an unsorted list would
    // skip some orders. Five cells have at most 120. On a board six cells wide and numbered row by
    // row, the basket cells fail as listed, since 14 and 2 are two rows apart, but pass as 2, 8,
    // 14, 13, 12.
    std::sort(order.begin(), order.end());
    do {
        if (LinkedInOrder(board, order)) {
            return true;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return false;
}

bool OneColor(const BoardView& board, std::span<const int> cells) {
    const auto first = ChainColor(board.At(cells.front()));
    // The test of `first` is needed because two missing colours compare equal: without it, a row
    // of holes would pass as one colour.
    return first && std::all_of(cells.begin(), cells.end(),
                                [&](int cell) { return ChainColor(board.At(cell)) == first; });
}

void CheckFirstGame(const BoardView& board, Report& report) {
    // The largest chain cell is 13, so this one test also covers the ingredient cells 6 and 8.
    if (!BoardHolds(board, kFirstGameChainCells, 1, report)) {
        return;
    }
    for (const int cell : kFirstGameIngredientCells) {
        if (board.At(cell).TileType != TileType::Collectible) {
            report.Add(CellField(cell) + ".TileType",
                       "is " + Named(board.At(cell).TileType) +
                           "; the first-game tutorial shows an ingredient here");
        }
    }
    const auto plain = [&](int cell) {
        const TileType type = board.At(cell).TileType;
        return type == TileType::Color || type == TileType::RandomColor;
    };
    // The plain test is not implied by OneColor, which also accepts baskets and time bombs of a
    // matching colour.
    if (!std::all_of(std::begin(kFirstGameChainCells), std::end(kFirstGameChainCells), plain) ||
        !OneColor(board, kFirstGameChainCells) || !LinkedInOrder(board, kFirstGameChainCells)) {
        report.Add("Tiles", "cells " + List(kFirstGameChainCells) +
                                " must be plain tiles of one colour, each touching the next; the "
                                "first-game tutorial links them in that order");
    }
}

void CheckBasketTutorial(const BoardView& board, Report& report) {
    if (!BoardHolds(board, kBasketTutorialCells, 6, report)) {
        return;
    }
    // Looks for a basket in any framed cell, apart from the test of the first cell below. A basket
    // elsewhere gives only the report about the first cell; no basket at all gives both.
    const bool basket =
        std::any_of(std::begin(kBasketTutorialCells), std::end(kBasketTutorialCells),
                    [&](int cell) { return board.At(cell).TileType == TileType::Basket; });
    if (board.At(kBasketTutorialCells[0]).TileType != TileType::Basket) {
        report.Add(CellField(kBasketTutorialCells[0]) + ".TileType",
                   "is " + Named(board.At(kBasketTutorialCells[0]).TileType) +
                       "; the basket tutorial's hand starts on a basket here");
    }
    if (!basket || !OneColor(board, kBasketTutorialCells) ||
        !LinkedInSomeOrder(board, kBasketTutorialCells)) {
        report.Add("Tiles", "cells " + List(kBasketTutorialCells) +
                                " must hold a basket and tiles of its colour that one chain can "
                                "link, as the basket tutorial shows");
    }
}

void CheckWaffleTutorial(const BoardView& board, Report& report) {
    if (!BoardHolds(board, kWaffleTutorialCells, 9, report)) {
        return;
    }
    for (const int cell : kWaffleTutorialCells) {
        const LevelTileData& tile = board.At(cell);
        // The BlockerType is compared only once the tile is known to be a blocker. Each wrong cell
        // gets its own report.
        if (tile.TileType != TileType::Blocker || tile.BlockerType != BlockerType::Waffle) {
            report.Add(CellField(cell),
                       "is not a waffle; the waffle tutorial frames a waffle here");
        }
    }
}

}  // namespace

void CheckTutorialLevel(const LevelData& level, const BoardView& board, Report& report) {
    for (const MechanicIntroduction& intro : kMechanicIntroductions) {
        if (!intro.tutorial || intro.level != level.Number) {
            continue;
        }
        const bool onBoard =
            std::any_of(level.Tiles.begin(), level.Tiles.end(), [&](const auto& t) {
                // Some mechanics are pieces and others, such as Jelly and Ice, are covers, so both
                // are compared.
                return PieceMechanic(t) == intro.mechanic || CoverMechanic(t) == intro.mechanic;
            });
        if (!onBoard) {
            report.Add("Tiles", "holds no " + std::string(intro.name) + ", but level " +
                                    std::to_string(level.Number) + " introduces it");
        }
        const bool asked = std::any_of(level.Goals.begin(), level.Goals.end(), [&](const auto& g) {
            return GoalMechanic(g) == intro.mechanic;
        });
        if (!asked) {
            report.Add("Goals", "has no goal for " + std::string(intro.name) + ", but level " +
                                    std::to_string(level.Number) + " introduces it");
        }
    }
    // These numbers repeat the levels of Collectible, Basket and Waffle in the introduction table,
    // and the layout checks pass them to BoardHolds for its message. Moving one of these
    // introductions means changing all three places.
    switch (level.Number) {
        case 1:
            CheckFirstGame(board, report);
            break;
        case 6:
            CheckBasketTutorial(board, report);
            break;
        case 9:
            CheckWaffleTutorial(board, report);
            break;
        default:
            break;
    }
}

}  // namespace cf::board::checks
