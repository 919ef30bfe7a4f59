#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "board/board_interfaces.h"
#include "board/events.h"
#include "board/level_data.h"
#include "board/tile_pools.h"
#include "platform/scene/scene.h"
#include "systems/hud/goal_widget.h"
#include "systems/hud/hud_looks.h"

namespace cf::systems {

// The goals panel: one GoalWidget per goal of the level, in display order. The goal trackers
// forward every result event here; the win check asks HasPlayerWon.
class GoalsWidget final : public board::IRestartable {
public:
    // One widget per goal slot of the panel (goalsHolder), in order.
    GoalsWidget(scene::Scene& scene, audio::SoundPlayer& sound,
                const std::vector<GoalWidgetObjects>& goalsHolder,
                const hud_looks::GoalIcons& icons);
    GoalsWidget(const GoalsWidget&) = delete;
    GoalsWidget& operator=(const GoalsWidget&) = delete;

    // Sets up one widget per goal and each goal's Total (the collectibles the refill must still
    // bring). The record is kept for restarts; it must be the one the pools count Totals on.
    void Initialize(std::shared_ptr<board::LevelData> levelData, const board::TilePools& tilePools);
    // Recomputes every goal's Total from the cells of the level being played.
    void RestartGoal(std::vector<board::LevelGoalData>& goals);
    // Every widget back to its full count.
    void OnGameRestarted() override;

    void OnTileDestroyed(const board::TileDestroyedEvent& evt);
    void OnSlotDestroyed(const board::SlotDestroyedEvent& evt);
    void OnBlockerDestroyed(const board::BlockerDestroyedEvent& evt);
    void OnCollectibleCollected(const board::CollectibleCollectedEvent& evt);
    void OnBasketDestroyed(const board::BasketDestroyEvent& evt);
    void OnTimeBombDestroyed(const board::TimeBombDestroyEvent& evt);
    void OnButterflyDestroyed(const board::ButterflyDestroyedEvent& evt);
    void OnSpawnerCreated();
    void OnPlotCreated();

    // Every goal's count is 0 (true without goals).
    bool HasPlayerWon() const;

    // Where a flying copy aims for a widget: its icon's position in the board's world. The panel
    // draws in interface units, so whoever lays it out supplies the mapping (identity until then).
    void SetIconToWorld(std::function<scene::Vec3(scene::Vec3)> toWorld) {
        iconToWorld_ = std::move(toWorld);
    }
    scene::Vec3 IconWorldPosition(const GoalWidget& widget) const;

    const std::vector<GoalWidget*>& GetGoalWidgets() const { return widgets_; }
    void AddWidget(GoalWidget* widget) { widgets_.push_back(widget); }
    int SlotCount() const { return static_cast<int>(holder_.size()); }
    GoalWidget& Slot(int index) { return *holder_.at(static_cast<std::size_t>(index)); }

private:
    void SetTotals(std::vector<board::LevelGoalData>& goals) const;

    scene::Scene* scene_;
    std::vector<std::unique_ptr<GoalWidget>> holder_;
    std::vector<GoalWidget*> widgets_;
    std::shared_ptr<board::LevelData> levelData_;
    std::function<scene::Vec3(scene::Vec3)> iconToWorld_;
};

}  // namespace cf::systems
