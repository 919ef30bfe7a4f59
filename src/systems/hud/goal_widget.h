#pragma once

#include <optional>

#include "board/board_interfaces.h"
#include "board/enums.h"
#include "board/level_data.h"
#include "board/tile_pools.h"
#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"
#include "platform/scene/vec.h"
#include "systems/hud/goal_rules.h"
#include "systems/hud/hud_looks.h"
#include "systems/hud/level_goal.h"

namespace cf::audio {
class SoundPlayer;
}

namespace cf::systems {

// The scene objects of one goal slot of the panel.
struct GoalWidgetObjects {
    scene::ObjectId root;         // the slot; hidden when the level has fewer goals
    scene::ObjectId image;        // Sprite: the goal icon, also where flying copies land
    scene::ObjectId amountGroup;  // hidden once the goal is done
    scene::ObjectId label;        // Label: the remaining count
    scene::ObjectId tickImage;    // Sprite and Animator: the done tick
};

// One goal of the panel: its icon, its live count and the tick shown when it is done.
class GoalWidget final : public board::IRestartable {
public:
    GoalWidget(scene::Scene& scene, audio::SoundPlayer& sound, GoalWidgetObjects objects,
               hud_looks::GoalIcons icons);

    // A fresh count from the definition. The pools resolve a random-colour goal to the colour
    // its permutation entry stands for in this play.
    void Initialize(const board::LevelGoalData& goalData, const board::TilePools& tilePools);
    // Initialize again with the goal and pools last given.
    void OnGameRestarted() override;

    // Each counts the goal down by one when the event is of this goal.
    void OnTileDestroyed(board::ColorTileType type);
    void OnSlotDestroyed(board::SlotType type);
    void OnBlockerDestroyed(board::BlockerType type);
    void OnCollectibleCollected(board::CollectibleType type);
    void OnBasketDestroyed();
    void OnTimeBombDestroyed();
    void OnButterflyDestroyed();
    void OnSpawnerCreated();
    void OnPlotCreated();

    // Whether a copy of the piece of this event should fly here: the goal is of the event and
    // not yet completed.
    template <class Kind>
    bool AwaitsCopy(Kind event) const {
        return goal_.has_value() && !goal_->IsCompleted() && ReceivesCopy(goal_->Data(), event);
    }

    // False before Initialize.
    bool IsCompleted() const { return goal_.has_value() && goal_->IsCompleted(); }
    // Only after Initialize.
    const LevelGoal& GetLevelGoal() const { return *goal_; }
    const board::LevelGoalData& GetGoalData() const { return *cachedGoalData_; }
    bool HasGoal() const { return goal_.has_value(); }
    // The colour a CollectRandomTiles goal stands for in this play.
    board::ColorTileType ResolvedColor() const { return colorTileType_; }

    scene::Vec3 IconPosition() const;
    const GoalWidgetObjects& Objects() const { return objects_; }

private:
    void UpdateAmount();
    void AddAmount();
    void ShowAmount();
    void ShowIcon(const board::LevelGoalData& goalData, const board::TilePools& tilePools);

    scene::Scene* scene_;
    audio::SoundPlayer* sound_;
    GoalWidgetObjects objects_;
    hud_looks::GoalIcons icons_;
    std::optional<LevelGoal> goal_;
    board::ColorTileType colorTileType_ = board::ColorTileType::Color1;
    const board::LevelGoalData* cachedGoalData_ = nullptr;
    const board::TilePools* cachedTilePools_ = nullptr;
};

}  // namespace cf::systems
