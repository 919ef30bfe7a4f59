/*
 * Fills the lists of sprite names that goal icons are drawn from, placing each name at its
 * enumeration value so that a goal's type can serve directly as the index.
 */
#include "systems/hud/hud_looks.h"

#include "board/enums.h"
#include "board/piece_looks.h"

namespace cf::systems::hud_looks {

namespace {

// Grows the list to the highest value met, so entries may come in any order; a value without an
// entry is left as an empty string. Values 0, 1 and 4 would give five elements, with 2 and 3
// empty.
template <class E, class Fn>
std::vector<std::string> SpritesByValue(Fn sprite) {
    std::vector<std::string> sprites;
    for (const auto& entry : board::EnumInfo<E>::kEntries) {
        const auto index = static_cast<std::size_t>(entry.value);
        if (sprites.size() <= index) {
            sprites.resize(index + 1);
        }
        sprites[index] = sprite(entry.value);
    }
    return sprites;
}

}  // namespace

GoalIcons DefaultGoalIcons() {
    using namespace board;
    GoalIcons icons;
    icons.colorTileSprites = SpritesByValue<ColorTileType>(looks::ColorTileSprite);
    // Normal means no cover (level creation skips it), so it gets an empty name instead of a
    // lookup.
    icons.slotSprites = SpritesByValue<SlotType>([](SlotType type) {
        return type == SlotType::Normal ? std::string() : looks::SlotSprite(type);
    });
    icons.blockerTileSprites = SpritesByValue<BlockerType>([](BlockerType type) {
        return type == BlockerType::None ? std::string() : looks::BlockerSprite(type);
    });
    icons.collectibleTileSprites = SpritesByValue<CollectibleType>([](CollectibleType type) {
        return type == CollectibleType::None ? std::string() : looks::CollectibleSprite(type);
    });
    icons.basketTileSprites = looks::BasketSprite(ColorTileType::Color1);
    icons.timeBombTileSprites = looks::TimeBombSprite(ColorTileType::Color1);
    icons.butterflySprite = looks::ButterflySprite(ColorTileType::Color1, "resting");
    return icons;
}

}  // namespace cf::systems::hud_looks
