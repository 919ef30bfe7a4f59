/*
 * Maps a level goal to the name of its sprite. IconFor chooses a sprite list by goal type, and
 * Pick indexes it with the goal's enum value, so each list must keep its enum's order. An empty
 * name means there is no icon.
 */
#include "play/popups/goal_icons.h"

#include "platform/log/log.h"

namespace cf::play {

namespace {

// The signed 64-bit index lets one test catch negative values as well as those past the end: with
// six sprites, 6 and -1 are both logged and give an empty name.
template <class E>
std::string Pick(const std::vector<std::string>& sprites, E value, std::string_view list) {
    const auto index = static_cast<std::int64_t>(value);
    if (index < 0 || index >= static_cast<std::int64_t>(sprites.size())) {
        log::Error("goal icon: " + std::string(list) + " has no entry " + std::to_string(index));
        return {};
    }
    return sprites[static_cast<std::size_t>(index)];
}

}  // namespace

GoalIconSprites GoalIconSprites::Default() {
    return {systems::hud_looks::DefaultGoalIcons()};
}

std::string GoalIconSprites::IconFor(const board::LevelGoalData& goal,
                                     std::span<const board::ColorTileType> colours) const {
    using board::GoalType;
    switch (goal.Type) {
        case GoalType::CollectTiles:
            return Pick(colorTileSprites, goal.ColorTileType, "colorTileSprites");
        // Two lookups: the goal holds a position in this play's colour order, and the colour found
        // there picks the sprite. Position 1 with a colour of value 4 gives colorTileSprites[4].
        case GoalType::CollectRandomTiles: {
            const auto entry = static_cast<std::size_t>(goal.RandomColorTileType);
            // A negative position turns into a huge unsigned number, so this single comparison
            // rejects it too.
            if (entry >= colours.size()) {
                log::Error("goal icon: the play's colour order has no entry " +
                           std::to_string(entry));
                return {};
            }
            return Pick(colorTileSprites, colours[entry], "colorTileSprites");
        }
        case GoalType::CollectSlots:
            return Pick(slotSprites, goal.SlotType, "slotSprites");
        case GoalType::CollectBlockers:
            return Pick(blockerTileSprites, goal.BlockerType, "blockerTileSprites");
        case GoalType::CollectCollectibles:
            return Pick(collectibleTileSprites, goal.CollectibleType, "collectibleTileSprites");
        case GoalType::CollectBasket:
            return basketTileSprites;
        case GoalType::CollectTimeBomb:
            return timeBombTileSprites;
        case GoalType::CollectButterfly:
            return butterflySprite;
        // This goal type has no icon, so the empty name is returned without an error in the log.
        case GoalType::CollectFood:
            return {};
    }
    // Reached only by a value outside the listed goal types.
    return {};
}

}  // namespace cf::play
