/*
 * Builds the sprite names of the board's pieces, covers, particles and arrows by joining a fixed
 * prefix with a part taken from an enumeration value, a level or a caller's text. No state is kept
 * and no name is checked against the atlas, so a wrong level or direction still yields a string. A
 * kind that has no look gives an empty string.
 */
#include "board/piece_looks.h"

#include <cctype>

namespace cf::board::looks {
namespace {

// Enumeration values count from 0 but the art counts from 1, so the color with value 0 gives "1"
// and its tile is tile_color1.
std::string ColorNumber(ColorTileType color) {
    return std::to_string(static_cast<int>(color) + 1);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // std::tolower is undefined for negative values other than EOF, which a plain char may
        // hold, hence the cast through unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

}  // namespace

std::string ColorTileSprite(ColorTileType color) {
    return "tile_color" + ColorNumber(color);
}

std::string BasketSprite(ColorTileType color) {
    return "basket_color" + ColorNumber(color);
}

std::string TimeBombSprite(ColorTileType color) {
    return "time_bomb_color" + ColorNumber(color);
}

std::string ButterflySprite(ColorTileType color, std::string_view pose) {
    return "butterfly_color" + ColorNumber(color) + "_" + std::string(pose);
}

// The sprite name follows the enumerator's own name, so renaming an enumerator also changes the
// sprite asked for.
std::string CollectibleSprite(CollectibleType type) {
    return "collectible_" + Lower(EnumName(type));
}

std::string BlockerSprite(BlockerType type) {
    switch (type) {
        case BlockerType::None:
            return {};
        case BlockerType::Grass:
            return "blocker_grass";
        case BlockerType::Stone:
            return "blocker_stone";
        case BlockerType::ChocolateCube:
            return "blocker_chocolate_cube";
        case BlockerType::Waffle:
            // With kMaxWaffleLevel at 5 this gives blocker_waffle_5.
            return WaffleSprite(kMaxWaffleLevel);
        case BlockerType::Spawner:
            return "blocker_spawner";
        case BlockerType::HoneyVase:
            return "blocker_honey_vase";
    }
    // Reached by a value that no case handles; it gets the same empty name as None.
    return {};
}

std::string WaffleSprite(int layers) {
    return "blocker_waffle_" + std::to_string(layers);
}

std::string SlotSprite(SlotType type) {
    switch (type) {
        case SlotType::Normal:
            return {};
        case SlotType::Ice:
            return IceSprite(kMaxIceLevel);
        case SlotType::Jelly:
            return "slot_jelly";
        case SlotType::Plot:
            return "slot_plot";
        case SlotType::Root:
            return "slot_root";
    }
    return {};
}

std::string IceSprite(int level) {
    return "slot_ice_" + std::to_string(level);
}

std::string ColorTileParticleSprite(ColorTileType color) {
    return "particle_tile_color" + ColorNumber(color);
}

std::string BoosterArrowsSprite(std::string_view direction) {
    return "booster_arrows_" + std::string(direction);
}

std::string HintArrowsSprite(std::string_view direction) {
    return "hint_arrows_" + std::string(direction);
}

std::string PowerupParticleSprite(PowerupType type) {
    switch (type) {
        case PowerupType::Hammer:
            return "particle_powerup_hammer";
        case PowerupType::RollingPin:
            return "particle_powerup_rolling_pin";
        case PowerupType::Swap:
            return "particle_powerup_swap";
        case PowerupType::MagicWand:
            return "particle_powerup_magic_wand";
        case PowerupType::SuperBomb:
            return "particle_powerup_super_bomb";
        case PowerupType::FiveMove:
            return "particle_powerup_five_move";
        case PowerupType::MagicRainbow:
            return "particle_powerup_magic_rainbow";
        case PowerupType::None:
            return {};
    }
    return {};
}

}  // namespace cf::board::looks
