#pragma once

#include <span>
#include <vector>

#include "board/board_arrays.h"
#include "board/board_context.h"
#include "board/enums.h"
#include "board/result_event_log.h"
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/world.h"
#include "platform/scene/object_id.h"

// The routines that change the board when pieces are hit: every rule of what a hit does to which
// kind of piece. Callers decide which cells are hit and pass cell indices; a cell off the board
// throws std::out_of_range. Effects are placed and sounds requested at once; the result events are
// returned in the order they happened and the caller raises them (RaiseResultEvents), so the
// routines create no event entities of their own.
//
// The routines create and destroy entities (events, pooled pieces), so they must not run inside an
// ECS query loop: collect the matches first.
//
// Two modes: chain mode (special = false, the player's chain) damages neighbouring blockers, feeds
// baskets and reports tiles as not special; effect mode (special = true: boosters, powerups, the
// end-game award) hits only the listed cells, blockers included, and lowers counters by one.
namespace cf::board {

class TileUtils {
public:
    // Above, below, left, right, each only when on the board and not the null entity (holes count).
    static std::vector<int> GetNeighbours(int index, std::span<const ecs::Entity> tileEntities,
                                          int width, int height);
    static void AddNeighbour(int index, std::span<const ecs::Entity> tileEntities,
                             std::vector<int>& list);

    // `cells` in order; in chain mode `boosterCells` (sBT) are the chain's booster cells,
    // `chainCells` (indices2) every chain cell in chain order and `chainBudget` how many of the
    // chain's tiles its baskets and time bombs may absorb. Effects lower each counter by one.
    [[nodiscard]] static ResultEvents DestroyTiles(const BoardContext& context, BoardArrays& board,
                                                   std::span<const int> cells, bool special,
                                                   std::span<const int> boosterCells = {},
                                                   std::span<const int> chainCells = {},
                                                   int chainBudget = 1);
    // One cell's piece and the cover under it. Collectibles are only taken with
    // destroyCollectibles (a collectible that reached the bottom). A counter piece takes up to
    // `budget` off its count; in chain mode what it takes is spent from the budget.
    [[nodiscard]] static ResultEvents DestroyTile(const BoardContext& context, BoardArrays& board,
                                                  int index, bool special, bool destroyCollectibles,
                                                  int& budget);
    // The same, appending the events to `events`.
    static void DestroyTileInto(const BoardContext& context, BoardArrays& board, int index,
                                bool special, bool destroyCollectibles, int& budget,
                                ResultEvents& events);
    [[nodiscard]] static ResultEvents DestroyTile(const BoardContext& context, BoardArrays& board,
                                                  int index, bool special,
                                                  bool destroyCollectibles) {
        int one = 1;
        return DestroyTile(context, board, index, special, destroyCollectibles, one);
    }
    // Adds the blockers among `neighbours` that a chain cell at `index` hits to `blockers`, once
    // each; never a Stone, and nothing from a cell under a Root.
    static void AddDestroyBlocker(const BoardContext& context, const BoardArrays& board, int index,
                                  std::span<const int> neighbours, std::vector<int>& blockers);
    // The copies that fly from a chain into its baskets and time bombs (the counters change in
    // DestroyTile); `budget` is the chain's, as DestroyTiles takes it.
    static void GetInBasket(const BoardContext& context, const BoardArrays& board,
                            std::span<const int> chainCells, int budget);
    [[nodiscard]] static ResultEvents DestroyBlocker(const BoardContext& context,
                                                     BoardArrays& board, int index);
    // A cover hit by a powerup.
    [[nodiscard]] static ResultEvents DestroySlot(const BoardContext& context, BoardArrays& board,
                                                  scene::ObjectId slot);
    static void RootToPlot(const BoardContext& context, BoardArrays& board, int index);
    // A spawner takes the cell; `vaseEffect` (may be null) becomes its vaseParticles.
    static void ReplaceToSpawner(const BoardContext& context, BoardArrays& board, int index,
                                 scene::ObjectId vaseEffect);

    // Puts a booster on the tile unless its entity already has one (no stacking, no sound).
    static void AddBoosterToTile(const BoardContext& context, scene::ObjectId tile,
                                 BoosterType type);
    // Stacks a booster (BoosterData through `commands`), shows it and plays its sound.
    static void AddBoosterToTile(const BoardContext& context, scene::ObjectId tile,
                                 BoosterType type, ecs::CommandBuffer& commands);

    // The reshuffle: replaces every plain coloured tile among the first `count` cells.
    static void ResetTile(const BoardContext& context, BoardArrays& board, int count);
    // A plain uncovered tile, or (with allowEmpty) an empty cell.
    static bool CheckEntity(const ecs::World& world, const BoardArrays& board, int index,
                            bool allowEmpty);

    static void PlaySlotSoundFx(audio::SoundPlayer& sound, SlotType type);
    static void PlayBasketSoundFx(audio::SoundPlayer& sound);
    static void PlayBlockerSoundFx(audio::SoundPlayer& sound, BlockerType type);
};

}  // namespace cf::board
