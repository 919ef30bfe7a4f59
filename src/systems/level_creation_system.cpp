#include "systems/level_creation_system.h"

#include <string>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/piece_views.h"
#include "board/tile_pools.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/render/camera.h"
#include "platform/render/device_ratio.h"
#include "platform/scene/components.h"
#include "systems/board_layout.h"
#include "systems/butterfly_resolution_system.h"
#include "systems/game_screen_link.h"
#include "systems/in_level_tutorial.h"
#include "systems/player_input_system.h"
#include "systems/plot_resolution_system.h"
#include "systems/spawner_resolution_system.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::systems {
namespace {

// The board is laid out for the screen the camera draws on.
render::DeviceRatio ScreenShape(const render::Camera& camera) {
    return render::DeviceRatioFor(camera.screen.width, camera.screen.height);
}

}  // namespace

using board::TileType;

void LevelCreationSystem::OnCreate() {
    RunWhenMatches<ecs::With<board::CreateLevelEvent>>();
}

void LevelCreationSystem::Initialize(const Links& links) {
    links_.emplace(links);
    scene::Scene& scene = links.screen.Context().scene;
    board::TilePools& pools = links.screen.GetTilePools();
    const scene::ObjectId probe = pools.colorTilePools.Get(board::ColorTileType::Color1);
    if (const auto* sprite = scene.GetComponent<scene::Sprite>(probe)) {
        const scene::Vec3 scale = scene.WorldScale(probe);
        spriteWidth = sprite->width * scale.x;
        spriteHeight = sprite->height * scale.y;
    } else {
        log::Error("LevelCreationSystem: the Color1 tile has no sprite to measure a cell by");
    }
    scene::ReturnToPool(scene, probe);
}

void LevelCreationSystem::OnUpdate() {
    ecs::World& world = GetWorld();
    std::vector<ecs::Entity> events = world.Query<ecs::With<board::CreateLevelEvent>>().Collect();
    // Several requests in one frame still lead to one build: each load replaces levelData, so the
    // last event decides. If that one has no record, levelData is null and nothing is built.
    for (const ecs::Entity event : events) {
        const int number = world.Get<board::CreateLevelEvent>(event).Number;
        Commands().Destroy(event);
        levelData = links_->screen.LoadLevel(number);
        if (!levelData) {
            log::Error("LevelCreationSystem: level " + std::to_string(number) +
                       " has no record; no board is built");
        }
    }
    if (levelData) {
        CreateLevel();
    }
}

void LevelCreationSystem::OnGameRestarted() {
    // The pools take their objects back before the rebuild draws from them again. FreeBoard,
    // called from CreateLevel, then clears the hole markers, which the pools know nothing about.
    links_->screen.GetTilePools().Reset();
    CreateLevel();
}

// Runs before CreateLevel changes anything, so a refused record leaves board_ as it was. Passing
// it is what lets the later steps index level.Tiles by cell without a bounds check.
bool LevelCreationSystem::CanBuild(const board::LevelData& level) const {
    const std::string name = "level " + std::to_string(level.Number);
    if (level.Width < 1 || level.Height < 1) {
        log::Error(name + ": a board of " + std::to_string(level.Width) + " x " +
                   std::to_string(level.Height) + " cells cannot be built");
        return false;
    }
    // The product is taken in size_t, which is why both sides are known to be positive by now. A 9
    // x 9 board needs at least 81 entries; extra ones are accepted and not read.
    const std::size_t cells = static_cast<std::size_t>(level.Width) * level.Height;
    if (level.Tiles.size() < cells) {
        log::Error(name + ": Tiles has " + std::to_string(level.Tiles.size()) +
                   " entries, Width x Height is " + std::to_string(cells) + "; no board is built");
        return false;
    }
    // CreateTile returns null for Food, so without this check such a cell would quietly end up
    // with no piece.
    for (std::size_t i = 0; i < cells; ++i) {
        if (level.Tiles[i].TileType == TileType::Food) {
            log::Error(name + ": cell " + std::to_string(i) +
                       " is a Food cell, which has no piece; no board is built");
            return false;
        }
    }
    return true;
}

void LevelCreationSystem::CreateLevel() {
    if (!levelData || !links_) {
        log::Error("LevelCreationSystem: CreateLevel without a level record");
        return;
    }
    const board::LevelData& level = *levelData;
    if (!CanBuild(level)) {
        return;
    }
    links_->moves.Initialize(links_->screen.Context().scene, level.Moves);
    links_->input.SetDefaultBoosterData();

    // The order from here on matters. FreeBoard reads the old TileEntities, so it precedes Reset;
    // the camera needs the new width; centring needs the totals from CreateTiles; background and
    // covers read the centred positions; the tutorial needs TileGos filled.
    FreeBoard();
    board_.Reset(level.Width, level.Height);
    ZoomMainCamera();
    CreateTiles();
    CenterTilesOnScreen();
    CreateBackground();
    CreateSlots();
    StartTutorial();
}

void LevelCreationSystem::FreeBoard() {
    // Pieces' entities end with their objects; hole markers have no object, so they end here.
    ecs::World& world = GetWorld();
    for (const ecs::Entity entity : board_.TileEntities) {
        if (world.Has<board::HoleSlotData>(entity) && board::ObjectOf(world, entity).IsNull()) {
            world.Destroy(entity);
        }
    }
}

void LevelCreationSystem::ZoomMainCamera() {
    render::Camera& camera = links_->screen.MainCamera();
    camera.orthographicSize = MainCameraViewSize(ScreenShape(camera), board_.Width,
                                                 links_->screen.GameConfig().DefaultZoomLevel);
}

scene::ObjectId LevelCreationSystem::CreateTile(const board::LevelTileData& cell) {
    board::TilePools& pools = links_->screen.GetTilePools();
    switch (cell.TileType) {
        case TileType::Color:
            return pools.colorTilePools.Get(cell.ColorTileType);
        case TileType::RandomColor:
            return pools.GetRandomColorTile(cell.RandomColorTileType);
        case TileType::Blocker:
            return pools.blockerPools.Get(cell.BlockerType);
        case TileType::Collectible:
            return pools.collectiblePools.Get(cell.CollectibleType);
        case TileType::Basket:
            return pools.basketPools.Get(cell.ColorTileType);
        case TileType::TimeBomb:
            return pools.timeBombPools.Get(cell.ColorTileType);
        case TileType::Butterfly:
            return pools.GetButterfly(true);
        case TileType::Hole:
        case TileType::Empty:
        case TileType::Food:
            break;
    }
    return scene::kNullObject;
}

void LevelCreationSystem::CreateTiles() {
    ecs::World& world = GetWorld();
    scene::Scene& scene = links_->screen.Context().scene;
    const board::LevelData& level = *levelData;
    for (int row = 0; row < board_.Height; ++row) {
        for (int col = 0; col < board_.Width; ++col) {
            const int i = board_.Index(col, row);
            const auto index = static_cast<std::size_t>(i);
            const board::LevelTileData& cell = level.Tiles[index];
            const scene::ObjectId piece = CreateTile(cell);
            // Columns run right and rows run down from cell (0, 0) at the origin. With cells 2 x
            // 2, column 3 of row 1 is at (6, -2). CenterTilesOnScreen shifts these positions
            // afterwards.
            const scene::Vec3 position{spriteWidth * static_cast<float>(col),
                                       -spriteHeight * static_cast<float>(row), 0.0f};
            board_.TileGos[index] = piece;
            board_.TilePositions[index] = position;
            // Neither a hole nor an empty cell has an object, but a hole gets an entity carrying
            // HoleSlotData, so other systems can tell the two apart. Both keep their position,
            // which later steps still use.
            if (piece.IsNull()) {
                if (cell.TileType == TileType::Hole) {
                    const ecs::Entity hole = world.Create();
                    world.Add(hole, board::HoleSlotData{});
                    board_.TileEntities[index] = hole;
                }
                continue;
            }
            const ecs::Entity entity = board::EntityOf(scene, piece);
            world.Add(entity, board::TilePosition{col, row});
            board_.TileEntities[index] = entity;
            world.Add(entity, board::Translation{position.x, position.y, position.z});
            world.Add(entity, board::LocalToWorld{});

            // Baskets and time bombs show their level as a number, waffles as a sprite. The
            // TileLevel is added even when the piece has no LevelUpdate to show it, because the
            // match code reads it: a chained tile with a level is not counted in tilesToDestroy.
            const bool counted =
                cell.TileType == TileType::Basket || cell.TileType == TileType::TimeBomb;
            const bool waffle = cell.TileType == TileType::Blocker &&
                                cell.BlockerType == board::BlockerType::Waffle;
            if (counted || waffle) {
                world.Add(entity, board::TileLevel{cell.Level});
                if (const auto* counter = scene.GetComponent<board::LevelUpdate>(piece)) {
                    if (counted) {
                        counter->UpdateNum(scene, cell.Level);
                    } else {
                        counter->UpdateSprite(scene, cell.Level);
                    }
                }
            }
        }
    }
    // Measured between cell centres, hence the minus one: nine columns 2 wide give 16, not 18.
    totalWidth = spriteWidth * static_cast<float>(board_.Width - 1);
    totalHeight = spriteHeight * static_cast<float>(board_.Height - 1);

    SpawnerResolutionSystem& spawners = links_->spawners;
    // The two results are added rather than joined with ||, so that both lists are rebuilt even
    // when the first one finds something. The plot and root lists in CreateSlots follow the same
    // pattern.
    const int spawnerCount = spawners.SetSpawnerList() + spawners.SetHoneyVaseList();
    spawners.enabled = spawners.enabled && spawnerCount > 0;
    ButterflyResolutionSystem& butterflies = links_->butterflies;
    butterflies.enabled = butterflies.enabled && butterflies.SetButterflyList() > 0;
    // A butterfly goal switches the system on whatever the line above decided, even when the board
    // starts without a butterfly.
    for (const board::LevelGoalData& goal : level.Goals) {
        if (goal.Type == board::GoalType::CollectButterfly) {
            butterflies.enabled = true;
        }
    }
}

bool LevelCreationSystem::Covers(scene::Vec3 world) const {
    if (board_.CellCount() <= 0 || board_.TilePositions.empty()) {
        return false;
    }
    const scene::Vec3 topLeft = board_.TilePositions.front();
    const scene::Vec3 bottomRight = board_.TilePositions.back();
    const float halfWidth = spriteWidth * 0.5f;
    const float halfHeight = spriteHeight * 0.5f;
    return world.x >= topLeft.x - halfWidth && world.x <= bottomRight.x + halfWidth &&
           world.y <= topLeft.y + halfHeight && world.y >= bottomRight.y - halfHeight;
}

void LevelCreationSystem::CenterTilesOnScreen() {
    ecs::World& world = GetWorld();
    scene::Scene& scene = links_->screen.Context().scene;
    const float middle =
        BoardVerticalMiddle(ScreenShape(links_->screen.MainCamera()), board_.Height);
    for (int i = 0; i < board_.CellCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        scene::Vec3& position = board_.TilePositions[index];
        position = {position.x - totalWidth * 0.5f, position.y + middle + totalHeight * 0.5f,
                    position.z};
        const scene::ObjectId piece = board_.TileGos[index];
        if (piece.IsNull()) {
            continue;
        }
        scene.SetWorldPosition(piece, position);
        world.Add(board_.TileEntities[index],
                  board::Translation{position.x, position.y, position.z});
    }
}

void LevelCreationSystem::CreateBackground() {
    scene::Scene& scene = links_->screen.Context().scene;
    board::TilePools& pools = links_->screen.GetTilePools();
    const board::LevelData& level = *levelData;
    for (int i = 0; i < board_.CellCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Only holes go without a square; empty cells get one.
        if (level.Tiles[index].TileType == TileType::Hole) {
            continue;
        }
        // Equal parity of column and row makes the chequered pattern: (0, 0) and (1, 1) are dark,
        // (1, 0) is light.
        const bool dark = board_.X(i) % 2 == board_.Y(i) % 2;
        const scene::ObjectId square =
            dark ? pools.GetDarkBackgroundTile() : pools.GetLightBackgroundTile();
        scene.SetWorldPosition(square, board_.TilePositions[index]);
    }
}

void LevelCreationSystem::CreateSlots() {
    scene::Scene& scene = links_->screen.Context().scene;
    board::TilePools& pools = links_->screen.GetTilePools();
    const board::LevelData& level = *levelData;
    for (int i = 0; i < board_.CellCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        const board::LevelTileData& cell = level.Tiles[index];
        if (cell.SlotType == board::SlotType::Normal) {
            continue;
        }
        const scene::ObjectId cover = pools.slotPools.Get(cell.SlotType);
        board_.Slots[index] = cover;
        scene.SetWorldPosition(cover, board_.TilePositions[index]);
        if (auto* ice = scene.GetComponent<board::Ice>(cover)) {
            ice->SetLevel(cell.Level);
            if (const auto* counter = scene.GetComponent<board::LevelUpdate>(cover)) {
                counter->UpdateSprite(scene, cell.Level);
            }
        }
    }
    PlotResolutionSystem& plots = links_->plots;
    const int covers = plots.SetPlotList() + plots.SetRootList();
    plots.enabled = plots.enabled && covers > 0;
}

// Keeps the order and length of the request: a cell outside the board becomes a null id instead of
// being dropped, so each result still lines up with its cell number.
std::vector<scene::ObjectId> LevelCreationSystem::CellObjects(const std::vector<int>& cells) const {
    std::vector<scene::ObjectId> objects;
    objects.reserve(cells.size());
    for (const int cell : cells) {
        objects.push_back(board_.Contains(cell) ? board_.TileGos[static_cast<std::size_t>(cell)]
                                                : scene::kNullObject);
    }
    return objects;
}

void LevelCreationSystem::StartTutorial() {
    struct Introduction {
        int level;
        const char* tutorial;
        std::vector<int> cells;  // empty: every cell
    };
    static const Introduction kIntroductions[] = {
        {6, "TutBasketGame", {14, 2, 8, 13, 12}},
        {9, "TutWaffleGame", {18, 25, 26, 27}},
        {16, "TutJellyGame", {}},
        {27, "TutSpawnCakeGame", {}},
        {32, "TutIceGame", {}},
        {84, "TutChocolateCubeGame", {}},
        {118, "TutButterflyGame", {}},
        {130, "TutHoneyVaseGame", {}},
        {155, "TutTimeBombGame", {}},
    };
    InLevelTutorial& tutorial = links_->screen.Tutorial();
    const int number = levelData->Number;
    if (links_->screen.Services().prefs.GetInt("tut_firstGame", 0) == 0 && number == 1) {
        tutorial.SetArea(CellObjects({6, 8, 10, 11, 12, 13}));
        return;
    }
    for (const Introduction& introduction : kIntroductions) {
        if (introduction.level != number) {
            continue;
        }
        tutorial.StartTutorial(introduction.tutorial);
        tutorial.SetArea2(introduction.cells.empty() ? board_.TileGos
                                                     : CellObjects(introduction.cells));
        return;
    }
}

}  // namespace cf::systems
