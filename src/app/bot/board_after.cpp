#include "app/bot/board_after.h"

#include <algorithm>
#include <cmath>

namespace cf::bot {
namespace {

// Collecting an ingredient lets the column fall again; a few rounds cover any board.
constexpr int kMaxCollectRounds = 3;

// Covers and the press test stay with the cell; the boosters' room is kept for the next piece.
void ClearPiece(BotCell& cell) {
    const BotCell empty;
    cell.kind = empty.kind;
    cell.chainable = empty.chainable;
    cell.color = empty.color;
    cell.level = empty.level;
    cell.blocker = empty.blocker;
    cell.collectible = empty.collectible;
    cell.boosters.clear();
    cell.unmovable = empty.unmovable;
    cell.unknown = empty.unknown;
}

// The piece moves; covers and the press test stay with the cells.
void MovePiece(BotCell& from, BotCell& to) {
    to.kind = from.kind;
    to.chainable = from.chainable;
    to.color = from.color;
    to.level = from.level;
    to.blocker = from.blocker;
    to.collectible = from.collectible;
    to.boosters.swap(from.boosters);
    to.unmovable = from.unmovable;
    to.unknown = from.unknown;
    ClearPiece(from);
}

// Blockers and collectibles count as pieces too, so they fall unless they are unmovable.
bool HasPiece(const BotCell& cell) {
    return cell.kind != PieceKind::Empty && cell.kind != PieceKind::Hole;
}

// Goes through each column from the bottom up, so lower pieces have landed before those above look
// for a place, and their order is kept. With pieces in rows 0 and 1 of a five-row column and the
// rest empty, row 1 lands in row 4, then row 0 in row 3.
void Fall(BotBoard& board) {
    for (int x = 0; x < board.width; ++x) {
        for (int y = board.height - 1; y >= 0; --y) {
            BotCell& cell = board.cells[static_cast<std::size_t>(board.Index(x, y))];
            if (!HasPiece(cell) || cell.unmovable) {
                continue;
            }
            int target = -1;
            // Each empty cell overwrites the target, so the lowest one above the first unmovable
            // piece wins. A hole neither stops the search nor becomes the target.
            for (int below = y + 1; below < board.height; ++below) {
                const BotCell& under = board.At(board.Index(x, below));
                if (under.kind == PieceKind::Empty) {
                    target = below;
                } else if (under.kind != PieceKind::Hole && under.unmovable) {
                    break;
                }
            }
            if (target >= 0) {
                MovePiece(cell, board.cells[static_cast<std::size_t>(board.Index(x, target))]);
            }
        }
    }
}

// Fills each column from the top down to the first unmovable piece. With one in row 2, gaps in
// rows 0 and 1 are filled and those below it stay empty.
void Refill(BotBoard& board) {
    for (int x = 0; x < board.width; ++x) {
        for (int y = 0; y < board.height; ++y) {
            BotCell& cell = board.cells[static_cast<std::size_t>(board.Index(x, y))];
            if (HasPiece(cell) && cell.unmovable) {
                break;
            }
            if (cell.kind == PieceKind::Empty) {
                cell.kind = PieceKind::Tile;
                cell.unknown = true;
            }
        }
    }
}

// Holes below do not count, so a piece above nothing but holes is at the bottom, as is one in the
// last row.
bool AtBottom(const BotBoard& board, int index) {
    for (int y = board.Y(index) + 1; y < board.height; ++y) {
        if (board.At(board.Index(board.X(index), y)).kind != PieceKind::Hole) {
            return false;
        }
    }
    return true;
}

// Ingredients at the bottom are collected; counts each goal's, and returns how many it counted.
int Collect(BotBoard& board, std::vector<int>& collected) {
    int counted = 0;
    for (int index = 0; index < static_cast<int>(board.cells.size()); ++index) {
        BotCell& cell = board.cells[static_cast<std::size_t>(index)];
        if (cell.kind != PieceKind::Collectible || !AtBottom(board, index)) {
            continue;
        }
        for (std::size_t g = 0; g < board.goals.size(); ++g) {
            if (board.goals[g].type == board::GoalType::CollectCollectibles &&
                board.goals[g].collectible == cell.collectible) {
                ++collected[g];
                ++counted;
            }
        }
        ClearPiece(cell);
    }
    return counted;
}

void ShowHits(BotBoard& board, const CellEffects& effects) {
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        BotCell& cell = board.cells[i];
        const std::uint8_t effect = effects.cells[i];
        const int hits = effects.hits[i];
        if (cell.kind == PieceKind::Blocker) {
            if (effect == CellEffects::kEmptied) {
                ClearPiece(cell);
            } else if (cell.blocker == board::BlockerType::HoneyVase && hits > 0) {
                cell.blocker = board::BlockerType::Spawner;
            } else {
                // A blocker loses one level per hit and stays on the board until the effects mark
                // it emptied: level 3 with 2 hits becomes 1.
                cell.level = std::max(0, cell.level - hits);
            }
            continue;
        }
        if (effect == CellEffects::kUntouched) {
            continue;
        }
        switch (cell.cover) {
            case board::SlotType::Ice:
                // A touched cell loses at least one level even with no hits counted: level 2 with
                // 0 hits becomes 1, while 3 hits would give -1, which ends as no ice.
                cell.iceLevel -= std::max(1, hits);
                if (cell.iceLevel <= 0) {
                    cell.cover = board::SlotType::Normal;
                    cell.iceLevel = 0;
                }
                break;
            case board::SlotType::Root:
                cell.cover = board::SlotType::Plot;
                // The freed piece can fall in this same move, since Fall runs after the hits.
                cell.unmovable = false;
                break;
            case board::SlotType::Normal:
                break;
            default:
                cell.cover = board::SlotType::Normal;
                break;
        }
        if (effect == CellEffects::kEmptied) {
            ClearPiece(cell);
        }
    }
}

}  // namespace

BotBoard BoardAfter(const BotBoard& board, const CellEffects& effects, std::span<const int> chain) {
    BotBoard next;
    BoardAfter(board, effects, chain, next);
    return next;
}

void BoardAfter(const BotBoard& board, const CellEffects& effects, std::span<const int> chain,
                BotBoard& next) {
    next = board;
    ShowHits(next, effects);
    std::vector<int> collected(board.goals.size(), 0);
    Fall(next);
    for (int round = 0; round < kMaxCollectRounds; ++round) {
        if (Collect(next, collected) == 0) {
            break;
        }
        Fall(next);
    }
    Refill(next);

    board::BoosterType type = board::BoosterType::Horizontal;
    if (!chain.empty() &&
        MakesBooster(board.boosterLengths, static_cast<int>(chain.size()), type)) {
        BotCell& end = next.cells[static_cast<std::size_t>(chain.back())];
        if (end.kind == PieceKind::Tile) {
            end.boosters.push_back(type);
        }
    }
    for (std::size_t g = 0; g < next.goals.size(); ++g) {
        BotGoal& goal = next.goals[g];
        const double units = goal.type == board::GoalType::CollectCollectibles
                                 ? collected[g]
                                 : std::floor(effects.units[g] + 1e-9);
        goal.remaining = std::max(0, goal.remaining - static_cast<int>(units));
    }
    if (!chain.empty()) {
        next.movesLeft = std::max(0, next.movesLeft - 1);
    }
}

}  // namespace cf::bot
