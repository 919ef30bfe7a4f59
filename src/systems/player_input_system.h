#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "board/board_interfaces.h"
#include "board/components.h"
#include "board/enums.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/system.h"
#include "platform/scene/object_id.h"
#include "platform/scene/vec.h"
#include "systems/board_flags.h"
#include "systems/chain_line.h"

namespace cf::systems {

class GameScreenLink;
class LevelCreationSystem;

// Turns the pointer into chains: press on a tile, drag through same-coloured neighbours (the
// eight around the last tile), drag back to take the last one off, release to destroy a chain of
// three or more. Reads the board's busy flags, which the board rig hands it, and locks them while
// its chain is destroyed. Runs every frame, after the gravity animation.
class PlayerInputSystem final : public ecs::System {
public:
    PlayerInputSystem() : System(ecs::UpdateMode::EveryFrame) {}

    void Initialize(GameScreenLink& screen, LevelCreationSystem& levelCreation);

    // The busy flags of the board being played; a rig binds its own and takes them back when it
    // goes (unless a newer rig bound its flags meanwhile).
    void BindFlags(BoardFlags& flags) { flags_ = &flags; }
    void UnbindFlags(const BoardFlags& flags) {
        if (flags_ == &flags) {
            flags_ = &unbound_;
        }
    }
    BoardFlags& Flags() const { return *flags_; }

    // Length and end cell of the last released chain; both 0 when no chain waits for its booster.
    int MatchSize() const { return matchSize; }
    int MatchIndex() const { return matchIndex; }
    void SetDefaultBoosterData() { matchSize = matchIndex = 0; }
    bool IsDefaultBoosterData() const { return matchSize == 0 && matchIndex == 0; }

    // Dims (on) or undims every cell piece that is not of `entity`'s colour.
    void HighLightTile(ecs::Entity entity, bool on);
    // Shows on `tile` the booster a chain of `count` would hint at, moving the hint off the
    // previous tile.
    void HintBooster(scene::ObjectId tile, int count);
    void UnHintBooster();
    // Neighbour of the chain's last tile.
    bool IsNeighbour(scene::ObjectId tile) const;
    bool IsNeighbour(scene::ObjectId a, scene::ObjectId b) const;
    static bool IsNeighbour(board::TilePosition a, board::TilePosition b);
    int GetX(scene::ObjectId tile) const;
    int GetY(scene::ObjectId tile) const;

    // Direction of the step from p to t: straight, or diagonal by the horizontal sense only.
    static board::MoveDirection StepDirection(board::TilePosition p, board::TilePosition t);
    // The booster a chain of `count` hints at; none below 5.
    static std::optional<board::BoosterType> HintFor(int count);

    bool IsDraggingInput() const { return isDraggingInput; }
    const std::vector<scene::ObjectId>& SelectedTiles() const { return selectedTiles; }
    board::ColorTileType SelectedType() const { return selectedType; }
    const std::vector<scene::ObjectId>& LineSegments() const { return line_.Segments(); }
    scene::ObjectId PreviousBooster() const { return previousBooster; }
    board::MoveDirection LastMoveDirection() const { return lastMoveDirection; }

    // Booster entities caught in released chains, in chain order; booster resolution takes them
    // from the front.
    std::deque<ecs::Entity> PendingBoosterTiles;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    scene::ObjectId TileUnderPointer() const;
    std::optional<board::TilePosition> PositionOf(scene::ObjectId tile) const;
    void OnMouseDown();
    void OnMouseDrag();
    void OnMouseUp();
    void DestroyChain();
    void SetIdle(scene::ObjectId tile);

    GameScreenLink* screen_ = nullptr;
    LevelCreationSystem* levelCreation_ = nullptr;

    bool isDraggingInput = false;
    std::vector<scene::ObjectId> selectedTiles;
    board::ColorTileType selectedType = board::ColorTileType::Color1;
    ChainLine line_;
    scene::ObjectId previousBooster;
    board::MoveDirection lastMoveDirection = board::MoveDirection::Horizontal;
    // Flags no board reads, while no rig has bound its own.
    BoardFlags unbound_;
    BoardFlags* flags_ = &unbound_;
    int matchSize = 0;
    int matchIndex = 0;
    // DestroyChain's lists, kept so a move allocates none.
    struct ChainScratch {
        std::vector<int> toDestroy;
        std::vector<int> boosterCells;
        std::vector<int> chainCells;
        std::vector<ecs::Entity> entities;
    };
    ChainScratch chain_;
};

}  // namespace cf::systems
