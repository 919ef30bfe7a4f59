// The pre-game sequence: wait for an introduction tutorial, then apply the powerups chosen for
// this start (five moves, magic rainbow, super bomb) and hand input to the player.
#include <algorithm>

#include "board/components.h"
#include "board/pool_list.h"
#include "board/tile_utils.h"
#include "platform/audio/sound_player.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "platform/scene/components.h"
#include "play/game_screen.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/powerup_arming.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::play {

using board::PowerupType;
using sequence::Routine;

namespace {

constexpr double kBeforePowerup = 0.5;
constexpr double kFiveMovesShown = 1.0;
constexpr float kFiveMovesFlight = 1.0f;
// Longer than the flight, so the effect reaches the label 0.35 seconds before the count changes.
constexpr double kUntilMovesAdded = 1.35;
constexpr double kBetweenRainbowBoosters = 0.6;
constexpr int kRainbowBoosters = 3;

bool Chosen(PowerupType type) {
    // The flag PowerupButton::OnRegisterBoosterForLevel stores: 1 when chosen and paid for, 0
    // otherwise. Nothing is charged in this sequence.
    return prefs::Current().GetInt(systems::UsePowerupKey(type)) == 1;
}

// A choice is paid once when made; clearing it as it takes effect keeps a later start, replay or
// relaunch from applying it again for free.
void Consume(PowerupType type) {
    prefs::Current().SetInt(systems::UsePowerupKey(type), 0);
}

}  // namespace

void GameScreen::OnUsePregamePowerups() {
    if (!pregame_.IsNull()) {
        ui_.sequencer.Stop(pregame_);
    }
    pregameEnded_ = false;
    // It waits on the introduction tutorial, which ends on a tween of its own.
    pregame_ =
        StartRoutine(PregameSteps(), "pre-game sequence", {.conditionsFollowOtherWork = true});
}

Routine GameScreen::PregameSteps() {
    Sys().input->Flags().LockInput();
    isPlayingTutorial = std::find(kTutorialLevels.begin(), kTutorialLevels.end(),
                                  levelData->Number) != kTutorialLevels.end();
    co_await sequence::Until([this] { return !isPlayingTutorial; });
    if (Chosen(PowerupType::FiveMove)) {
        co_await AddFiveMoves();
    }
    if (Chosen(PowerupType::MagicRainbow)) {
        co_await AddMagicRainbow();
    }
    if (Chosen(PowerupType::SuperBomb)) {
        co_await sequence::Wait(kBeforePowerup);
        Consume(PowerupType::SuperBomb);
        // The request, the overlay with its prompt, and input for the tap that places it.
        systems::ArmPregameSuperBomb(World(), *this, *Sys().input);
        pregameEnded_ = true;
        co_return;
    }
    Sys().input->Flags().UnlockInput();
    pregameEnded_ = true;
}

Routine GameScreen::AddFiveMoves() {
    co_await sequence::Wait(kBeforePowerup);
    scene::Scene& scene = Scene();
    scene::ObjectId effect;
    try {
        effect = rig_.ParticlePools().powerupPools.Get(PowerupType::FiveMove);
    } catch (const board::PoolError& error) {
        // Missing content costs the effect, never the moves.
        log::Error(std::string("pre-game five moves: no effect: ") + error.what());
    }
    const bool shown = scene.IsAlive(effect);
    const scene::Vec3 position = shown ? scene.WorldPosition(effect) : scene::Vec3{};
    const scene::Vec3 scale = shown ? scene.LocalScale(effect) : scene::Vec3{1.0f, 1.0f, 1.0f};
    ui_.services.sound.PlaySoundFx("Add5Move");
    co_await sequence::Wait(kFiveMovesShown);
    if (scene.IsAlive(effect)) {
        ui_.tweens.Play(tween::MoveTo(effect, MovesLabelWorldPosition(), kFiveMovesFlight));
    }
    co_await sequence::Wait(kUntilMovesAdded);
    Sys().moves->Initialize(scene, levelData->Moves + GameConfig().NumExtraMoves);
    Consume(PowerupType::FiveMove);
    if (scene.IsAlive(effect) && scene.ActiveSelf(effect)) {
        scene.SetWorldPosition(effect, position);
        scene.SetLocalScale(effect, scale);
    }
}

Routine GameScreen::AddMagicRainbow() {
    co_await sequence::Wait(kBeforePowerup);
    ui_.services.sound.PlaySoundFx("MagicRainbow");
    Consume(PowerupType::MagicRainbow);
    const ecs::World& world = World();
    for (int count = kRainbowBoosters; count > 0; --count) {
        // A plain coloured tile without a counter or booster.
        const int cell = DrawCell([&world](ecs::Entity entity) {
            return world.Has<board::TileData>(entity) && !world.Has<board::TileLevel>(entity) &&
                   !world.Has<board::BoosterData>(entity);
        });
        if (cell < 0) {
            break;  // none left to give a booster
        }
        board::TileUtils::AddBoosterToTile(
            rig_.Context(), Board().TileGos[static_cast<std::size_t>(cell)], board::BoosterType::X);
        ui_.services.sound.PlaySoundFx("AwardBoosterPop");
        co_await sequence::Wait(kBetweenRainbowBoosters);
    }
}

int GameScreen::DrawCell(const std::function<bool(ecs::Entity)>& accept) const {
    const board::BoardArrays& board = Board();
    const ecs::World& world = World();
    const scene::Scene& scene = Scene();
    const int cells = board.CellCount();
    const auto valid = [&](int cell) {
        const auto index = static_cast<std::size_t>(cell);
        const ecs::Entity entity = board.TileEntities[index];
        return world.IsAlive(entity) && scene.IsAlive(board.TileGos[index]) && accept(entity);
    };
    bool any = false;
    for (int cell = 0; cell < cells && !any; ++cell) {
        any = valid(cell);
    }
    if (!any) {
        return -1;
    }
    // Drawn as the game always drew them, until one qualifies; one is known to.
    for (;;) {
        const int cell = ui_.services.random.Int(cells);
        if (valid(cell)) {
            return cell;
        }
    }
}

scene::Vec3 GameScreen::MovesLabelWorldPosition() const {
    const scene::Vec3 canvasPoint = Scene().WorldPosition(rig_.Hud().movesLabel);
    const render::Camera& camera = services_.engine.camera;
    const render::Vec2 world = camera.ScreenToWorld(
        render::Canvas{camera.screen}.CanvasToScreen({canvasPoint.x, canvasPoint.y}));
    return {world.x, world.y, 0.0f};
}

}  // namespace cf::play
