#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/board_arrays.h"
#include "board/board_interfaces.h"
#include "board/level_data.h"
#include "platform/ecs/system.h"
#include "platform/scene/object_id.h"
#include "platform/scene/vec.h"

namespace cf::systems {

class GameScreenLink;
class PlayerInputSystem;
class UpdateRemainingMovesUiSystem;
class SpawnerResolutionSystem;
class ButterflyResolutionSystem;
class PlotResolutionSystem;

// Builds the board from a level record: a piece per cell bound to its cell, the board arrays,
// the layout on screen, the camera size, the background, the covers, the special-piece switches
// and the tutorial hooks. Runs in frames where a CreateLevelEvent exists, and on restart.
class LevelCreationSystem final : public ecs::System, public board::IRestartable {
public:
    struct Links {
        GameScreenLink& screen;
        PlayerInputSystem& input;
        UpdateRemainingMovesUiSystem& moves;
        SpawnerResolutionSystem& spawners;
        ButterflyResolutionSystem& butterflies;
        PlotResolutionSystem& plots;
    };

    LevelCreationSystem() : System(ecs::UpdateMode::WhenQueryMatches) {}

    // Measures a cell from a Color1 tile taken from the pools.
    void Initialize(const Links& links);

    // Returns every pooled piece, cover and background square, then builds the same level again.
    void OnGameRestarted() override;

    // Builds `levelData` (normally set from a CreateLevelEvent). A record the board cannot be
    // built from (a Food cell, too few cells) is logged and nothing is built.
    void CreateLevel();

    float GetSpriteHeight() const { return spriteHeight; }
    // The built board's rectangle, half a cell beyond the outermost centres, holds `world`.
    bool Covers(scene::Vec3 world) const;
    board::BoardArrays& Board() { return board_; }
    const board::BoardArrays& Board() const { return board_; }

    std::shared_ptr<board::LevelData> levelData;
    float spriteWidth = 0.0f;
    float spriteHeight = 0.0f;
    // Distance between the outermost cell centres.
    float totalWidth = 0.0f;
    float totalHeight = 0.0f;
    static constexpr float HorizontalSpacing = 0.0f;
    static constexpr float VerticalSpacing = 0.0f;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    bool CanBuild(const board::LevelData& level) const;
    void FreeBoard();
    void ZoomMainCamera();
    void CreateTiles();
    scene::ObjectId CreateTile(const board::LevelTileData& cell);
    void CenterTilesOnScreen();
    void CreateBackground();
    void CreateSlots();
    void StartTutorial();
    std::vector<scene::ObjectId> CellObjects(const std::vector<int>& cells) const;

    std::optional<Links> links_;
    board::BoardArrays board_;
};

}  // namespace cf::systems
