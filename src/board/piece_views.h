#pragma once

#include <span>
#include <string>
#include <vector>

#include "board/board_interfaces.h"
#include "board/components.h"
#include "board/enums.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"
#include "platform/scene/component_box.h"
#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"

// View components of piece and cover objects, besides Tile (tile_view.h). Authored on the
// templates; the fields marked run-time change during play and come back with the pool.
namespace cf::board {

// On every cover object.
struct Slot {
    SlotType Type = SlotType::Normal;
};

// With Slot on ice covers: the thickness left. Its sprite is shown through the LevelUpdate of the
// same object.
struct Ice {
    int level = 0;  // run-time

    int GetLevel() const { return level; }
    void SetLevel(int value) { level = value; }
    void SubtractLevel() { --level; }
};

struct Jelly {};

// On every blocker object, with one of the kind components below.
struct Blocker {
    BlockerType Type = BlockerType::None;
};

struct Grass {};
struct Stone {};
struct ChocolateCube {};
struct Waffle {};

struct Spawner {
    // Run-time: the effect left by the honey vase this spawner replaced. The gravity animation
    // moves it with the spawner; the spawner logic lets go of it when the board settles.
    scene::ObjectId vaseParticles;
};

// Shows a counter: baskets and time bombs as a number, waffles and ice as a sprite per level.
struct LevelUpdate {
    scene::ObjectId number;                 // child carrying the Label; null when there is none
    scene::ObjectId spriteRenderer;         // the object's own Sprite, taken on activation
    std::vector<std::string> levelSprites;  // entry i - 1 is shown for level i
    // Basket or TimeBomb on those pieces: which event a finished counter raises.
    TileType type = TileType::Color;

    void OnEnable(scene::Scene& scene, scene::ObjectId self);
    void RemapObjects(const scene::ObjectRemap& remap);

    void UpdateNum(scene::Scene& scene, int num) const;
    // Level 0 leaves the sprite as it is; a level without a sprite is logged.
    void UpdateSprite(scene::Scene& scene, int level) const;
};

// The butterfly's looks: one sprite per animator state ("state" 0 resting, 1 climbing, 2 flying).
struct ButterflyLooks {
    std::string resting;
    std::string climbing;
    std::string flying;
};

// On board butterflies and on their escape effects. Movement comes with the butterfly system.
struct Butterfly {
    bool particleType = false;  // true on the escape effect objects
    // The butterfly's sprites; their draw order rises while a copy flies to the goal.
    std::vector<scene::ObjectId> butterflySprites;
    // Parent of the animated sprites, which dim with the board as the piece's own sprite does.
    scene::ObjectId animatedPart;
    ButterflyLooks looks;

    void RemapObjects(const scene::ObjectRemap& remap);
    // Sets the Animator's "state" and shows the matching look on every butterfly sprite.
    void ShowState(scene::Scene& scene, scene::ObjectId self, int state) const;
};

// The sprite colour of a piece and, for a butterfly, of its animated part's sprites: what the
// chain's dimming changes.
void SetPieceColor(scene::Scene& scene, scene::ObjectId piece, float grey);

// On collectible ingredients: collected when they land at the bottom of their column.
struct Collectible final : IFallingTile {
    // Landed at the bottom: locks input, flags the collection and 0.15 s later collects it
    // (CollectibleCollectedEvent), clears the booster flag, asks for gravity and plays
    // "RescuedElement". Anywhere else nothing happens.
    void OnTileFell(const BoardContext& context, BoardArrays& board, scene::ObjectId self) override;

    // True when every cell below `tilePos` in its column is a hole (the last row counts as bottom).
    static bool IsBottomPosition(TilePosition tilePos, int width, int height,
                                 std::span<const ecs::Entity> tiles, const ecs::World& world);
};

// The view of `object` that reacts to the end of its fall, or null.
inline IFallingTile* FindFallingTile(scene::Scene& scene, scene::ObjectId object) {
    return scene.GetComponent<Collectible>(object);
}

}  // namespace cf::board
