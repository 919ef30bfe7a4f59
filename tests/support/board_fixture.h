#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_arrays.h"
#include "board/board_context.h"
#include "board/board_interfaces.h"
#include "board/level_data.h"
#include "board/particle_pools.h"
#include "board/piece_templates.h"
#include "board/result_event_log.h"
#include "board/tile_pools.h"
#include "platform/audio/sound_player.h"
#include "platform/ecs/world.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/scene.h"
#include "platform/sequence/sequencer.h"
#include "platform/services/game_services.h"
#include "platform/tween/tween_engine.h"

// A board built from an ASCII grid, so a test shows the board it works on:
//
//   BoardFixture f({"R  R  i2G",
//                   "bR3 #s $cupcake",
//                   "h  .  R*h"});
//
// One row per string, cells separated by spaces. A cell is [cover]piece[marks]:
//   cover   i1 i2  ice of that thickness     j  jelly     p  plot     x  root
//   piece   R O Y G B P   a tile of Color1 (red) .. Color6 (purple): Red Orange Yellow Green
//                         Blue Purple
//           ?1 .. ?6      a RandomColor tile: that entry of the stored colour permutation
//           .             empty cell            h   hole
//           #g #s #c      grass, stone, chocolate cube
//           #w3           waffle with 3 layers  #p  spawner     #v  honey vase
//           $cupcake      a collectible, by its name in lower case
//           bR3  tG2      basket / time bomb of that colour with that counter
//           fB            butterfly of that colour
//   marks   *h *v *l *r *c *x *s *b   a booster: Horizontal, Vertical, DiagonalLeft,
//                         DiagonalRight, Cross, X, Star, Bomb (stackable: R*h*c)
//           ~             PendingBoosterData    !  UnmovableData
// Render() writes the board back in the same legend (counters, ice and boosters as they are now,
// single spaces), so a test can compare whole boards.
//
// The fixture owns a world, a scene, timers, tweens, the pools and the board arrays, installs an
// in-memory preferences store and a recording sound sink for its lifetime, and seeds the random
// generator. Cells are laid out 1.28 apart, the board centred on the origin.
namespace cf::test {

// The grid as a level record: Number 1, Moves 20, Width, Height and Tiles from the grid.
// AvailableColors: the colours given, else every colour the grid names (pieces of all kinds), else
// all six. Throws std::invalid_argument naming the row, column and token of a bad cell.
board::LevelData ParseLevel(const std::vector<std::string>& rows,
                            const std::vector<board::ColorTileType>& availableColors = {});

// Any board in the legend, one string per row (what BoardFixture::Render shows).
std::vector<std::string> RenderBoard(const board::BoardArrays& board, const ecs::World& world,
                                     const scene::Scene& scene);

// Stands in for PlayerInputSystem's flags.
class RecordingInputFlags final : public board::BoardInputFlags {
public:
    void LockInput() override {
        inputLocked = true;
        ++lockCount;
    }
    void SetCollectibleFalling(bool value) override { isCollectibleFalling = value; }
    void SetBoosterExploding(bool value) override { isBoosterExploding = value; }

    bool inputLocked = false;
    bool isCollectibleFalling = false;
    bool isBoosterExploding = false;
    int lockCount = 0;
};

// Any board in the legend above, one string per row; BoardFixture::Render uses it.
std::vector<std::string> RenderBoard(const ecs::World& world, const scene::Scene& scene,
                                     const board::BoardArrays& board);

struct BoardFixtureOptions {
    std::vector<board::ColorTileType> availableColors;  // see ParseLevel
    std::vector<board::LevelGoalData> goals;
    // Stored as the per-play permutation; empty: AvailableColors in order.
    std::vector<board::ColorTileType> permutation;
    std::uint64_t seed = 1;
    // Without it the context has no input flags, as for a routine run with no input system.
    bool attachInput = true;
};

class BoardFixture {
public:
    explicit BoardFixture(const std::vector<std::string>& rows, BoardFixtureOptions options = {});
    ~BoardFixture();
    BoardFixture(const BoardFixture&) = delete;
    BoardFixture& operator=(const BoardFixture&) = delete;

    int Cell(int x, int y) const { return board.Index(x, y); }
    ecs::Entity EntityAt(int x, int y) const;
    scene::ObjectId ObjectAt(int x, int y) const;
    scene::ObjectId SlotAt(int x, int y) const;

    // Puts the cell of the legend at (x, y), first returning whatever piece and cover were there.
    void Place(int x, int y, std::string_view token);

    // The board in the legend, one string per row.
    std::vector<std::string> Render() const;
    // Raises what a TileUtils routine returned, as the systems do.
    void Raise(const board::ResultEvents& raised);
    // Result events raised since the last call, described (ResultEvent's Describe).
    std::vector<std::string> TakeEvents();
    // Sounds that would have been heard since the last call.
    std::vector<std::string> TakeSounds();
    // Advances timers, tweens and scene behaviours in steps of dt.
    void RunFor(double seconds, float dt = 1.0f / 60.0f);

private:
    GameServicesStore services_;
    audio::RecordingSoundSink soundSink_{services_.Prefs()};
    audio::ScopedSoundSink soundScope_{services_.Sound(), soundSink_};

public:
    // Declared in lifetime order: the world outlives the scene, the scene the pools.
    ecs::World world;
    scene::Scene scene;
    sequence::Sequencer sequencer;
    tween::TweenEngine tweens;
    board::ResultEventLog events;
    RecordingInputFlags input;
    board::PieceTemplates templates;
    board::ParticleTemplates particleTemplates;
    std::unique_ptr<board::TilePools> tilePools;
    std::unique_ptr<board::ParticlePools> particlePools;
    std::shared_ptr<board::LevelData> level;
    board::BoardArrays board;
    std::unique_ptr<board::BoardContext> context;

    const audio::RecordingSoundSink& Sounds() const { return soundSink_; }
    GameServices& Services() { return services_.Services(); }
    prefs::Preferences& Prefs() { return services_.Prefs(); }
};

}  // namespace cf::test
