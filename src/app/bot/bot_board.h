#pragma once

#include <cstdint>
#include <vector>

#include "board/enums.h"

// What the bot sees of a level in play: plain values read off the board, whichever screen plays
// it. The strategy works on this alone, so the same decisions come from any game flow.
namespace cf::bot {

enum class PieceKind : std::uint8_t {
    Hole,
    Empty,
    Tile,  // an ordinary colour tile
    Basket,
    TimeBomb,
    Butterfly,
    Blocker,
    Collectible,
};

// BoardAfter moves a piece field by field: a new field goes there too.
struct BotCell {
    PieceKind kind = PieceKind::Empty;
    // Pressing on it starts or extends a chain of its colour.
    bool chainable = false;
    // A press lands on the board here, not on an interface element drawn over it (a drag may
    // still pass through).
    bool pressable = true;
    board::ColorTileType color = board::ColorTileType::Color1;
    // Basket and time-bomb counters, waffle layers.
    int level = 0;
    board::BlockerType blocker = board::BlockerType::None;
    board::CollectibleType collectible = board::CollectibleType::None;
    // Each goes off once, newest (back) first.
    std::vector<board::BoosterType> boosters;
    board::SlotType cover = board::SlotType::Normal;
    int iceLevel = 0;
    bool unmovable = false;
    // A tile the refill will bring, in a board the bot foresees: its colour is not known yet.
    bool unknown = false;
};

struct BotGoal {
    board::GoalType type = board::GoalType::CollectTiles;
    int amount = 0;     // the goal as authored
    int remaining = 0;  // still to collect
    // The colour of a tile goal (a random-colour goal resolved for this play).
    board::ColorTileType color = board::ColorTileType::Color1;
    board::SlotType slot = board::SlotType::Normal;
    board::BlockerType blocker = board::BlockerType::None;
    board::CollectibleType collectible = board::CollectibleType::None;
};

// Chain lengths that leave a booster, from the configuration.
struct BoosterLengths {
    int diagonal = 5;
    int regular = 6;
    int cross = 7;
    int x = 8;
    int star = 10;
};

struct BotBoard {
    int width = 0;
    int height = 0;
    std::vector<BotCell> cells;  // x + y * width, row 0 at the top
    std::vector<BotGoal> goals;
    int movesLeft = 0;
    int score = 0;
    BoosterLengths boosterLengths;
    // Powerups the level offers, for a bot allowed to use them.
    std::vector<board::PowerupType> powerups;

    int Index(int x, int y) const { return x + y * width; }
    int X(int index) const { return index % width; }
    int Y(int index) const { return index / width; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    const BotCell& At(int index) const { return cells[static_cast<std::size_t>(index)]; }
};

// The booster a chain of `length` leaves, if any.
bool MakesBooster(const BoosterLengths& lengths, int length, board::BoosterType& type);

// The cells a booster at (x, y) blasts, each once, holes left out.
void AppendBoosterArea(const BotBoard& board, board::BoosterType type, int x, int y,
                       std::vector<int>& out);

// What the bot does next: a chain swiped through these cells, or a powerup tapped on one.
struct BotAction {
    enum class Kind : std::uint8_t { Chain, Powerup };
    Kind kind = Kind::Chain;
    std::vector<int> cells;  // the chain in swipe order; the powerup's target alone
    board::PowerupType powerup = board::PowerupType::None;
};

}  // namespace cf::bot
