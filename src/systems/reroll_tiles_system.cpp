#include "systems/reroll_tiles_system.h"

#include <string>

#include "board/components.h"
#include "board/gameplay_constants.h"
#include "board/tile_utils.h"
#include "platform/log/log.h"
#include "systems/game_screen_link.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"

namespace cf::systems {

// Ordering only: the special pieces act on the settled board before it is checked.
class CheckWinConditionSystem;
class SpawnerResolutionSystem;
class ButterflyResolutionSystem;

namespace {

// Forward neighbours of (x, y) in test order; returns how many were written.
int ForwardNeighbours(const board::BoardArrays& board, int x, int y, int (&out)[4]) {
    // The corner (0, 0) of a board with several rows and columns gives right, down and down-right,
    // so 3. The last cell gives 0. No cell gives more than 4, the size of out.
    int count = 0;
    if (x < board.Width - 1) {
        out[count++] = board.Index(x + 1, y);
    }
    if (y < board.Height - 1) {
        if (x > 0) {
            out[count++] = board.Index(x - 1, y + 1);
        }
        out[count++] = board.Index(x, y + 1);
        if (x < board.Width - 1) {
            out[count++] = board.Index(x + 1, y + 1);
        }
    }
    return count;
}

// Null for a cell whose entity has no TileData, which Matches then treats as matching nothing.
const board::TileData* ColorAt(const ecs::World& world, const board::BoardArrays& board, int cell) {
    return world.TryGet<board::TileData>(board.TileEntities[static_cast<std::size_t>(cell)]);
}

bool Matches(const board::TileData* a, const board::TileData* b) {
    return a != nullptr && b != nullptr && a->Type == b->Type;
}

}  // namespace

bool DetectReroll(const ecs::World& world, const board::BoardArrays& board) {
    for (int a = 0; a < board.CellCount(); ++a) {
        const board::TileData* colorA = ColorAt(world, board, a);
        if (colorA == nullptr) {
            continue;
        }
        int nextOfA[4];
        const int countA = ForwardNeighbours(board, board.X(a), board.Y(a), nextOfA);
        for (int i = 0; i < countA; ++i) {
            const int b = nextOfA[i];
            const board::TileData* colorB = ColorAt(world, board, b);
            if (!Matches(colorA, colorB)) {
                continue;
            }
            // A forward step goes right or to the next row, so the third cell can't be the first
            // one again and no visited list is needed. Three equal tiles at (0, 0), (1, 0) and (2,
            // 0) are found with a at x 0, b at x 1 and the last at x 2.
            int nextOfB[4];
            const int countB = ForwardNeighbours(board, board.X(b), board.Y(b), nextOfB);
            for (int j = 0; j < countB; ++j) {
                if (Matches(colorB, ColorAt(world, board, nextOfB[j]))) {
                    // One chain is enough to keep the board, so the scan ends here; false means no
                    // reshuffle is needed.
                    return false;
                }
            }
        }
    }
    return true;
}

void RerollTilesSystem::Initialize(LevelCreationSystem& levelCreation, PlayerInputSystem& input,
                                   GameScreenLink& screen) {
    levelCreationSystem = &levelCreation;
    playerInputSystem = &input;
    gameScreen = &screen;
}

void RerollTilesSystem::OnCreate() {
    query = GetWorld().Query<ecs::With<board::ResolveRerollEvent>>();
    RunWhenMatches(query);
    UpdateAfter<CheckWinConditionSystem>();
    UpdateAfter<SpawnerResolutionSystem>();
    UpdateAfter<ButterflyResolutionSystem>();
}

bool RerollTilesSystem::DetectReroll() const {
    return systems::DetectReroll(GetWorld(), levelCreationSystem->Board());
}

void RerollTilesSystem::OnUpdate() {
    if (gameScreen == nullptr) {
        log::Error("RerollTilesSystem: enabled before Initialize; the board is not checked");
        return;
    }
    query.Collect(requests_);
    for (const ecs::Entity request : requests_) {
        Commands().Destroy(request);
        // A climbing butterfly finishes its move before the board is checked.
        const double wait = playerInputSystem->Flags().IsButterflyMoving()
                                ? board::GameplayConstants::ButterflyMoving
                                : 0.0;
        gameScreen->Context().sequencer.After(wait, [this] { Reroll(); },
                                              {.name = "RerollTilesSystem"});
    }
}

void RerollTilesSystem::Reroll() {
    playerInputSystem->Flags().SetButterflyMoving(false);
    board::BoardArrays& board = levelCreationSystem->Board();
    lastRerollCount_ = 0;
    while (DetectReroll()) {
        if (loopCap <= 0) {
            log::Info("RerollTilesSystem: no chain after " + std::to_string(RerollCap) +
                      " reshuffles; the board is left as it is");
            break;
        }
        --loopCap;
        ++lastRerollCount_;
        playerInputSystem->Flags().LockInput();
        board::TileUtils::ResetTile(gameScreen->Context(), board, board.CellCount());
    }
    loopCap = RerollCap;
    playerInputSystem->Flags().UnlockInput();
}

}  // namespace cf::systems
