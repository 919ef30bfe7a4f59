/*
 * Fixes the number of each board enumeration and converts between value, number and name, at
 * compile time or run time. Every enumeration has an EnumInfo specialisation whose rows pair a
 * value with its name, and the templates at the end work on those rows alone. EnumName and
 * EnumFromValue use the number as a row index, while EnumFromName searches the rows. The static
 * assertions at the bottom stop the build when a row sits at an index other than its value, which
 * is what makes the direct indexing valid.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The board's enumerations. Their numbers are stored in level files and preferences, so they are
// fixed; each has exactly one name table (EnumInfo) used for logs, the simulator and errors.
namespace cf::board {

// Zero is Color, not Empty, so a zero-initialised TileType reads as a coloured tile rather than a
// vacant cell.
enum class TileType : std::int32_t {
    Color = 0,
    RandomColor = 1,
    Blocker = 2,
    Collectible = 3,
    Hole = 4,
    Food = 5,  // reserved: no piece exists for it
    Basket = 6,
    TimeBomb = 7,
    Butterfly = 8,
    Empty = 9,
};

// Names count from 1 and numbers from 0: Color3 is stored as 2.
enum class ColorTileType : std::int32_t {
    Color1 = 0,
    Color2 = 1,
    Color3 = 2,
    Color4 = 3,
    Color5 = 4,
    Color6 = 5,
};

// An entry of the per-play colour permutation, not a colour.
enum class RandomColorTileType : std::int32_t {
    RandomColor1 = 0,
    RandomColor2 = 1,
    RandomColor3 = 2,
    RandomColor4 = 3,
    RandomColor5 = 4,
    RandomColor6 = 5,
};

enum class BlockerType : std::int32_t {
    None = 0,
    Grass = 1,
    Stone = 2,
    ChocolateCube = 3,
    Waffle = 4,
    Spawner = 5,
    HoneyVase = 6,
};

// The names double as ingredient identifiers in the local database.
enum class CollectibleType : std::int32_t {
    None = 0,
    Cake = 1,
    Cupcake = 2,
    Donut = 3,
    Choco = 4,
    Egg = 5,
    Flour = 6,
    Milk = 7,
    Sugar = 8,
};

// Normal is the cell without a cover; the other four are the covers whose objects
// BoardArrays::Slots holds.
enum class SlotType : std::int32_t {
    Normal = 0,
    Ice = 1,
    Jelly = 2,
    Plot = 3,
    Root = 4,
};

// The numbers do not follow TileType throughout: Blocker is 2 there but CollectBlockers is 3 here,
// while Basket and CollectBasket are both 6. A plain cast from one to the other therefore gives a
// wrong goal for some values.
enum class GoalType : std::int32_t {
    CollectTiles = 0,
    CollectRandomTiles = 1,
    CollectSlots = 2,
    CollectBlockers = 3,
    CollectCollectibles = 4,
    CollectFood = 5,  // reserved, never tracked
    CollectBasket = 6,
    CollectTimeBomb = 7,
    CollectButterfly = 8,
};

// The names go into analytics.
enum class PowerupType : std::int32_t {
    Hammer = 0,
    RollingPin = 1,
    Swap = 2,
    MagicWand = 3,
    SuperBomb = 4,
    FiveMove = 5,
    MagicRainbow = 6,
    // None comes last here, while BlockerType and CollectibleType have it at 0, so a
    // zero-initialised PowerupType is Hammer.
    None = 7,
};

// Values 0 to 3 share names and numbers with MoveDirection; renumbering either one breaks that
// match.
enum class BoosterType : std::int32_t {
    Horizontal = 0,
    Vertical = 1,
    DiagonalLeft = 2,
    DiagonalRight = 3,
    Cross = 4,
    X = 5,
    Star = 6,
    Bomb = 7,
};

enum class MoveDirection : std::int32_t {
    Horizontal = 0,
    Vertical = 1,
    DiagonalLeft = 2,
    DiagonalRight = 3,
};

// The name views a string literal in the tables below, so it stays valid for the whole run and can
// be returned without copying.
template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

// Specialised once per enumeration: kTypeName and kEntries, listed in value order from 0.
template <class E>
struct EnumInfo;

template <>
struct EnumInfo<TileType> {
    static constexpr std::string_view kTypeName = "TileType";
    // The array length comes from the rows, so EnumCount grows with the table and no separate
    // count needs updating.
    static constexpr EnumEntry<TileType> kEntries[] = {
        {TileType::Color, "Color"},         {TileType::RandomColor, "RandomColor"},
        {TileType::Blocker, "Blocker"},     {TileType::Collectible, "Collectible"},
        {TileType::Hole, "Hole"},           {TileType::Food, "Food"},
        {TileType::Basket, "Basket"},       {TileType::TimeBomb, "TimeBomb"},
        {TileType::Butterfly, "Butterfly"}, {TileType::Empty, "Empty"},
    };
};

template <>
struct EnumInfo<ColorTileType> {
    static constexpr std::string_view kTypeName = "ColorTileType";
    static constexpr EnumEntry<ColorTileType> kEntries[] = {
        {ColorTileType::Color1, "Color1"}, {ColorTileType::Color2, "Color2"},
        {ColorTileType::Color3, "Color3"}, {ColorTileType::Color4, "Color4"},
        {ColorTileType::Color5, "Color5"}, {ColorTileType::Color6, "Color6"},
    };
};

template <>
struct EnumInfo<RandomColorTileType> {
    static constexpr std::string_view kTypeName = "RandomColorTileType";
    static constexpr EnumEntry<RandomColorTileType> kEntries[] = {
        {RandomColorTileType::RandomColor1, "RandomColor1"},
        {RandomColorTileType::RandomColor2, "RandomColor2"},
        {RandomColorTileType::RandomColor3, "RandomColor3"},
        {RandomColorTileType::RandomColor4, "RandomColor4"},
        {RandomColorTileType::RandomColor5, "RandomColor5"},
        {RandomColorTileType::RandomColor6, "RandomColor6"},
    };
};

template <>
struct EnumInfo<BlockerType> {
    static constexpr std::string_view kTypeName = "BlockerType";
    // None takes a row like any other value, so EnumCount gives 7 here for six real blockers.
    static constexpr EnumEntry<BlockerType> kEntries[] = {
        {BlockerType::None, "None"},           {BlockerType::Grass, "Grass"},
        {BlockerType::Stone, "Stone"},         {BlockerType::ChocolateCube, "ChocolateCube"},
        {BlockerType::Waffle, "Waffle"},       {BlockerType::Spawner, "Spawner"},
        {BlockerType::HoneyVase, "HoneyVase"},
    };
};

template <>
struct EnumInfo<CollectibleType> {
    static constexpr std::string_view kTypeName = "CollectibleType";
    static constexpr EnumEntry<CollectibleType> kEntries[] = {
        {CollectibleType::None, "None"},       {CollectibleType::Cake, "Cake"},
        {CollectibleType::Cupcake, "Cupcake"}, {CollectibleType::Donut, "Donut"},
        {CollectibleType::Choco, "Choco"},     {CollectibleType::Egg, "Egg"},
        {CollectibleType::Flour, "Flour"},     {CollectibleType::Milk, "Milk"},
        {CollectibleType::Sugar, "Sugar"},
    };
};

template <>
struct EnumInfo<SlotType> {
    static constexpr std::string_view kTypeName = "SlotType";
    static constexpr EnumEntry<SlotType> kEntries[] = {
        {SlotType::Normal, "Normal"}, {SlotType::Ice, "Ice"},   {SlotType::Jelly, "Jelly"},
        {SlotType::Plot, "Plot"},     {SlotType::Root, "Root"},
    };
};

template <>
struct EnumInfo<GoalType> {
    static constexpr std::string_view kTypeName = "GoalType";
    // The reserved CollectFood keeps its row: without it CollectBasket, value 6, would move to
    // index 5 and EnumTableIsDense would fail.
    static constexpr EnumEntry<GoalType> kEntries[] = {
        {GoalType::CollectTiles, "CollectTiles"},
        {GoalType::CollectRandomTiles, "CollectRandomTiles"},
        {GoalType::CollectSlots, "CollectSlots"},
        {GoalType::CollectBlockers, "CollectBlockers"},
        {GoalType::CollectCollectibles, "CollectCollectibles"},
        {GoalType::CollectFood, "CollectFood"},
        {GoalType::CollectBasket, "CollectBasket"},
        {GoalType::CollectTimeBomb, "CollectTimeBomb"},
        {GoalType::CollectButterfly, "CollectButterfly"},
    };
};

template <>
struct EnumInfo<PowerupType> {
    static constexpr std::string_view kTypeName = "PowerupType";
    static constexpr EnumEntry<PowerupType> kEntries[] = {
        {PowerupType::Hammer, "Hammer"},
        {PowerupType::RollingPin, "RollingPin"},
        {PowerupType::Swap, "Swap"},
        {PowerupType::MagicWand, "MagicWand"},
        {PowerupType::SuperBomb, "SuperBomb"},
        {PowerupType::FiveMove, "FiveMove"},
        {PowerupType::MagicRainbow, "MagicRainbow"},
        {PowerupType::None, "None"},
    };
};

template <>
struct EnumInfo<BoosterType> {
    static constexpr std::string_view kTypeName = "BoosterType";
    static constexpr EnumEntry<BoosterType> kEntries[] = {
        {BoosterType::Horizontal, "Horizontal"},
        {BoosterType::Vertical, "Vertical"},
        {BoosterType::DiagonalLeft, "DiagonalLeft"},
        {BoosterType::DiagonalRight, "DiagonalRight"},
        {BoosterType::Cross, "Cross"},
        {BoosterType::X, "X"},
        {BoosterType::Star, "Star"},
        {BoosterType::Bomb, "Bomb"},
    };
};

template <>
struct EnumInfo<MoveDirection> {
    static constexpr std::string_view kTypeName = "MoveDirection";
    static constexpr EnumEntry<MoveDirection> kEntries[] = {
        {MoveDirection::Horizontal, "Horizontal"},
        {MoveDirection::Vertical, "Vertical"},
        {MoveDirection::DiagonalLeft, "DiagonalLeft"},
        {MoveDirection::DiagonalRight, "DiagonalRight"},
    };
};

// EnumInfo has no general definition, so a type without a specialisation fails this test and the
// helpers below reject it at the call instead of inside their bodies.
template <class E>
concept NamedEnum = requires {
    EnumInfo<E>::kEntries;
};

template <NamedEnum E>
constexpr std::size_t EnumCount() {
    return std::size(EnumInfo<E>::kEntries);
}

template <NamedEnum E>
constexpr std::string_view EnumTypeName() {
    return EnumInfo<E>::kTypeName;
}

// Empty for a value outside the enumeration (only a bad cast can make one).
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    // Widened to a signed 64-bit number so that a negative value is caught by the range check
    // instead of wrapping to a huge index. BoosterType::X gives 5, and row 5 holds "X".
    const auto index = static_cast<std::int64_t>(value);
    if (index < 0 || index >= static_cast<std::int64_t>(EnumCount<E>())) {
        return {};
    }
    return EnumInfo<E>::kEntries[index].name;
}

// Takes 64 bits so that the range is checked before anything is narrowed: for SlotType, 4294967296
// fails the test against 5, whereas cut to 32 bits it would become 0 and pass as Normal.
template <NamedEnum E>
constexpr std::optional<E> EnumFromValue(std::int64_t value) {
    if (value < 0 || value >= static_cast<std::int64_t>(EnumCount<E>())) {
        return std::nullopt;
    }
    return EnumInfo<E>::kEntries[value].value;
}

// Matches the whole name exactly, case included: for BoosterType, "Bomb" gives Bomb, while "bomb"
// and an empty string give nullopt.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumInfo<E>::kEntries) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// Lookups index the tables by value, so every table must list 0, 1, 2, ... in order.
template <NamedEnum E>
constexpr bool EnumTableIsDense() {
    for (std::size_t i = 0; i < EnumCount<E>(); ++i) {
        // A table listing 0, 2, 1 fails at index 1, where the value is 2. Only existing rows are
        // visited, so a new last enumerator needs its row added along with it.
        if (static_cast<std::size_t>(EnumInfo<E>::kEntries[i].value) != i) {
            return false;
        }
    }
    return true;
}

// A new enumeration needs its own line here, since nothing else checks the order of its table.
static_assert(EnumTableIsDense<TileType>());
static_assert(EnumTableIsDense<ColorTileType>());
static_assert(EnumTableIsDense<RandomColorTileType>());
static_assert(EnumTableIsDense<BlockerType>());
static_assert(EnumTableIsDense<CollectibleType>());
static_assert(EnumTableIsDense<SlotType>());
static_assert(EnumTableIsDense<GoalType>());
static_assert(EnumTableIsDense<PowerupType>());
static_assert(EnumTableIsDense<BoosterType>());
static_assert(EnumTableIsDense<MoveDirection>());

}  // namespace cf::board
