/*
 * Translates tiles, covers and goals into the mechanics they stand for and finds where a level
 * first uses each one. The public functions choose by tile or goal type and share two private
 * mappings, one for blockers and one for covers, so a board cell and a goal for the same piece
 * give the same Mechanic. Plain content gives no value. MechanicsUsed runs all of them over a
 * level, and its result follows the order of the introduction table.
 */
#include "board/level_mechanics.h"

#include <array>

namespace cf::board {
namespace {

// Checks at compile time that entry i of the table describes the enumerator with value i.
// IntroductionOf and MechanicsUsed use the enum value as an index, so a swapped pair of entries
// would silently give the wrong name and level.
constexpr bool TableFollowsEnum() {
    for (std::size_t i = 0; i < kMechanicCount; ++i) {
        if (static_cast<std::size_t>(kMechanicIntroductions[i].mechanic) != i) {
            return false;
        }
    }
    return true;
}
static_assert(TableFollowsEnum(), "kMechanicIntroductions must list every Mechanic in enum order");

// Shared by PieceMechanic and GoalMechanic; None gives no value, so a blocker tile or goal without
// a type counts as no mechanic.
std::optional<Mechanic> BlockerMechanic(BlockerType type) {
    switch (type) {
        case BlockerType::Grass:
            return Mechanic::Grass;
        case BlockerType::Stone:
            return Mechanic::Stone;
        case BlockerType::ChocolateCube:
            return Mechanic::ChocolateCube;
        case BlockerType::Waffle:
            return Mechanic::Waffle;
        case BlockerType::Spawner:
            return Mechanic::Spawner;
        case BlockerType::HoneyVase:
            return Mechanic::HoneyVase;
        case BlockerType::None:
            break;
    }
    return std::nullopt;
}

std::optional<Mechanic> SlotMechanic(SlotType type) {
    switch (type) {
        case SlotType::Ice:
            return Mechanic::Ice;
        case SlotType::Jelly:
            return Mechanic::Jelly;
        case SlotType::Plot:
            return Mechanic::Plot;
        case SlotType::Root:
            return Mechanic::Root;
        case SlotType::Normal:
            break;
    }
    return std::nullopt;
}

}  // namespace

const MechanicIntroduction& IntroductionOf(Mechanic mechanic) {
    // A direct lookup that relies on the table order asserted above.
    return kMechanicIntroductions[static_cast<std::size_t>(mechanic)];
}

std::optional<Mechanic> PieceMechanic(const LevelTileData& tile) {
    switch (tile.TileType) {
        case TileType::Blocker:
            return BlockerMechanic(tile.BlockerType);
        case TileType::Collectible:
            return Mechanic::Collectible;
        case TileType::Hole:
            return Mechanic::Hole;
        case TileType::Basket:
            return Mechanic::Basket;
        case TileType::TimeBomb:
            return Mechanic::TimeBomb;
        case TileType::Butterfly:
            return Mechanic::Butterfly;
        case TileType::Color:
        case TileType::RandomColor:
        case TileType::Food:
        case TileType::Empty:
            break;
    }
    return std::nullopt;
}

std::optional<Mechanic> CoverMechanic(const LevelTileData& tile) {
    return SlotMechanic(tile.SlotType);
}

std::optional<Mechanic> GoalMechanic(const LevelGoalData& goal) {
    switch (goal.Type) {
        case GoalType::CollectSlots:
            return SlotMechanic(goal.SlotType);
        case GoalType::CollectBlockers:
            return BlockerMechanic(goal.BlockerType);
        case GoalType::CollectCollectibles:
            return Mechanic::Collectible;
        case GoalType::CollectBasket:
            return Mechanic::Basket;
        case GoalType::CollectTimeBomb:
            return Mechanic::TimeBomb;
        case GoalType::CollectButterfly:
            return Mechanic::Butterfly;
        case GoalType::CollectTiles:
        case GoalType::CollectRandomTiles:
        case GoalType::CollectFood:
            break;
    }
    return std::nullopt;
}

std::vector<MechanicUse> MechanicsUsed(const LevelData& level) {
    // Indexed by Mechanic; an empty string means not seen yet, which works because the field names
    // noted below are never empty.
    std::array<std::string, kMechanicCount> first;
    const auto note = [&](std::optional<Mechanic> mechanic, const std::string& field) {
        if (mechanic && first[static_cast<std::size_t>(*mechanic)].empty()) {
            first[static_cast<std::size_t>(*mechanic)] = field;
        }
    };
    for (std::size_t i = 0; i < level.Tiles.size(); ++i) {
        const std::string cell = "Tiles[" + std::to_string(i) + "]";
        const LevelTileData& tile = level.Tiles[i];
        // A blocker is identified by its BlockerType field and other pieces by TileType. If cell 3
        // is a waffle on ice, Waffle is noted at "Tiles[3].BlockerType" and Ice at
        // "Tiles[3].SlotType"; a later waffle or waffle goal leaves the first note in place.
        note(PieceMechanic(tile),
             cell + (tile.TileType == TileType::Blocker ? ".BlockerType" : ".TileType"));
        note(CoverMechanic(tile), cell + ".SlotType");
    }
    for (std::size_t i = 0; i < level.Goals.size(); ++i) {
        note(GoalMechanic(level.Goals[i]), "Goals[" + std::to_string(i) + "].Type");
    }
    std::vector<MechanicUse> uses;
    // Going through the table and not the cells gives the result its fixed order.
    for (std::size_t m = 0; m < kMechanicCount; ++m) {
        if (!first[m].empty()) {
            uses.push_back({kMechanicIntroductions[m].mechanic, first[m]});
        }
    }
    return uses;
}

}  // namespace cf::board
