/*
 * Pins the link between board enumerations, their stored numbers and their names. ExpectNamed
 * follows one pair through the lookups in both directions, and the second test covers numbers and
 * names that must find nothing.
 */
#include "board/enums.h"

#include <gtest/gtest.h>

#include <string_view>

namespace cf::board {
namespace {

// The ASSERT protects the dereferences below it. It leaves only this helper, so the caller goes on
// to its next pair.
template <class E>
void ExpectNamed(std::int64_t value, std::string_view name) {
    const auto fromValue = EnumFromValue<E>(value);
    ASSERT_TRUE(fromValue.has_value()) << EnumTypeName<E>() << " " << value;
    EXPECT_EQ(static_cast<std::int64_t>(*fromValue), value);
    EXPECT_EQ(EnumName(*fromValue), name);
    EXPECT_EQ(EnumFromName<E>(name), fromValue) << name;
}

// Level files and preferences store these numbers, so each must keep its value and name.
TEST(EnumNames, FixedValuesCarryTheirNames) {
    // None has no common number: it is 0 for BlockerType but 7 for PowerupType.
    ExpectNamed<TileType>(5, "Food");
    ExpectNamed<TileType>(9, "Empty");
    ExpectNamed<ColorTileType>(1, "Color2");
    ExpectNamed<RandomColorTileType>(5, "RandomColor6");
    ExpectNamed<BlockerType>(0, "None");
    ExpectNamed<BlockerType>(4, "Waffle");
    ExpectNamed<BlockerType>(6, "HoneyVase");
    ExpectNamed<CollectibleType>(5, "Egg");
    ExpectNamed<CollectibleType>(8, "Sugar");
    ExpectNamed<SlotType>(1, "Ice");
    ExpectNamed<SlotType>(4, "Root");
    ExpectNamed<GoalType>(5, "CollectFood");
    ExpectNamed<GoalType>(8, "CollectButterfly");
    ExpectNamed<PowerupType>(1, "RollingPin");
    ExpectNamed<PowerupType>(7, "None");
    ExpectNamed<BoosterType>(0, "Horizontal");
    ExpectNamed<BoosterType>(5, "X");
    ExpectNamed<BoosterType>(7, "Bomb");
    ExpectNamed<MoveDirection>(3, "DiagonalRight");
}

TEST(EnumNames, UnknownValuesAndNamesAreRefused) {
    // 7 is one past HoneyVase and 4 one past DiagonalRight, so both upper bounds are tested right
    // at the edge. Names are case-sensitive: "Ice" exists, "ice" does not.
    EXPECT_FALSE(EnumFromValue<BlockerType>(7));
    EXPECT_FALSE(EnumFromValue<BlockerType>(-1));
    EXPECT_FALSE(EnumFromValue<MoveDirection>(4));
    EXPECT_FALSE(EnumFromName<BoosterType>("Diagonal"));
    EXPECT_FALSE(EnumFromName<SlotType>("ice"));
    // Names are per enumeration: "Horizontal" is no TileType.
    EXPECT_FALSE(EnumFromName<TileType>("Horizontal"));
    // The cast makes a value one past Root without going through EnumFromValue, so EnumName itself
    // has to cope with it.
    EXPECT_EQ(EnumName(static_cast<SlotType>(5)), "");
}

}  // namespace
}  // namespace cf::board
