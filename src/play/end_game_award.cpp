// The end-game award: each remaining move turns a random plain tile into a line booster, then
// the boosters go off one per settled board, and only then the win popup opens. A tap hurries it.
#include "board/components.h"
#include "board/events.h"
#include "board/tile_utils.h"
#include "platform/audio/sound_player.h"
#include "platform/random/random.h"
#include "platform/scene/components.h"
#include "platform/scene/object_pool.h"
#include "play/game_screen.h"
#include "systems/level_creation_system.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::play {

using sequence::Routine;

namespace {

constexpr double kBeforeFirstBooster = 2.0;
constexpr float kTrailFlight = 0.6f;
constexpr int kTrailResolution = 10;
constexpr double kBetweenBoosters = 0.6;
constexpr double kBetweenBoostersSkipping = 0.1;

constexpr board::BoosterType kLineBoosters[] = {
    board::BoosterType::Horizontal, board::BoosterType::Vertical, board::BoosterType::DiagonalLeft,
    board::BoosterType::DiagonalRight};

}  // namespace

// The flag outlasts the routine: AwardSteps places the boosters, and AdvanceEndGameSequence clears
// the flag once none is left to set off.
void GameScreen::BeginEndGameAwardSequence() {
    isPlayingEndGameSequence = true;
    award_ = StartRoutine(AwardSteps(), "end-game award");
}

Routine GameScreen::AwardSteps() {
    co_await sequence::Wait(kBeforeFirstBooster);
    ecs::World& world = World();
    int numMoves = Sys().moves->NumRemainingMoves();
    EnableSkipOverlay();
    skipRequest_ = world.Create();
    world.Add<board::SkipEndGameEvent>(skipRequest_);
    if (auto* animator = Scene().GetComponent<scene::Animator>(Sys().moves->LabelAnim())) {
        animator->SetBool("lowMove", true);
    }

    while (numMoves > 0 && !CheckAllBooster()) {
        const int cell = DrawCell([&world](ecs::Entity entity) {
            return world.Has<board::TileData>(entity) && !world.Has<board::BoosterData>(entity);
        });
        if (cell < 0) {
            break;  // pieces remain, but no plain tile to give a booster: end the placing here
        }
        const scene::ObjectId tile = Board().TileGos[static_cast<std::size_t>(cell)];
        if (!skipEnabled) {
            co_await FlyTrail(tile);
        }
        const board::BoosterType booster = kLineBoosters[ui_.services.random.Int(
            static_cast<std::int32_t>(std::size(kLineBoosters)))];
        board::TileUtils::AddBoosterToTile(rig_.Context(), tile, booster);
        world.Add<board::MatchHappenedEvent>(world.Create());
        world.Add<board::EndGameBoosterData>(world.Create());
        ui_.services.sound.PlaySoundFx("AwardBoosterPop");
        --numMoves;
        co_await sequence::Wait(skipEnabled ? kBetweenBoostersSkipping : kBetweenBoosters);
    }

    SetSkipText("");
    if (world.IsAlive(skipRequest_)) {
        world.Destroy(skipRequest_);
    }
    skipRequest_ = {};
    AdvanceEndGameSequence();
}

Routine GameScreen::FlyTrail(scene::ObjectId tile) {
    scene::Scene& scene = Scene();
    const scene::ObjectId trail = rig_.ParticlePools().GetTrails();
    const scene::Vec3 start = MovesLabelWorldPosition();
    const scene::Vec3 end = scene.WorldPosition(tile);
    // The curve bulges to a random side.
    const float d = end.y - start.y;
    const float s = ui_.services.random.Int(2) == 0 ? 1.0f : -1.0f;
    if (scene.IsAlive(trail)) {
        scene.SetWorldPosition(trail, {start.x, start.y, end.z});
        const scene::Vec3 control1{start.x + 0.25f * d * s, start.y + 0.5f * d, end.z};
        const scene::Vec3 control2{start.x - 0.5f * d * s, start.y + 0.25f * d, end.z};
        ui_.tweens.Play(
            tween::PathTo(trail, control1, control2, end, kTrailFlight, kTrailResolution));
    }
    co_await sequence::Wait(kTrailFlight);
    if (scene.IsAlive(trail) && scene.ActiveSelf(trail)) {
        scene::ReturnToPool(scene, trail);
    }
}

// Sets off at most one booster per call, the first in tile order, so it has to be called again
// after each one until none is left. Boosters that were on the board before the award go off this
// way too.
void GameScreen::AdvanceEndGameSequence() {
    ecs::World& world = World();
    for (const ecs::Entity entity : Board().TileEntities) {
        if (world.IsAlive(entity) && world.Has<board::BoosterData>(entity)) {
            world.Add<board::PendingBoosterData>(entity);
            world.Add<board::ResolveBoostersData>(world.Create());
            return;
        }
    }
    isPlayingEndGameSequence = false;
    SetSkipEndGame(false);
    DisableSkipOverlay();
    StartWinPopup();
}

bool GameScreen::CheckAllBooster() const {
    const ecs::World& world = World();
    const board::BoardArrays& board = Board();
    // Without this an empty board would pass the loop below and count as full of boosters.
    if (board.TileEntities.empty()) {
        return false;
    }
    for (const ecs::Entity entity : board.TileEntities) {
        // A cell with no live entity also makes the answer false; the placing loop then relies on
        // DrawCell to find that no plain tile is left.
        if (!world.IsAlive(entity) || !world.Has<board::BoosterData>(entity)) {
            return false;
        }
    }
    return true;
}

}  // namespace cf::play
