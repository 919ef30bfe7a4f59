#include "systems/hud/goals_widget.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace cf::systems {

GoalsWidget::GoalsWidget(scene::Scene& scene, audio::SoundPlayer& sound,
                         const std::vector<GoalWidgetObjects>& goalsHolder,
                         const hud_looks::GoalIcons& icons)
    : scene_(&scene) {
    for (const GoalWidgetObjects& objects : goalsHolder) {
        holder_.push_back(std::make_unique<GoalWidget>(scene, sound, objects, icons));
    }
    widgets_.reserve(4);
}

void GoalsWidget::Initialize(std::shared_ptr<board::LevelData> levelData,
                             const board::TilePools& tilePools) {
    levelData_ = std::move(levelData);
    widgets_.clear();
    // Each widget keeps the address of its element, so this vector must not be resized or
    // reordered while the level is in play. Writing Total in place is fine.
    auto& goals = levelData_->Goals;
    const int count = static_cast<int>(goals.size());
    if (count > SlotCount()) {
        log::Error("level " + std::to_string(levelData_->Number) + " has " + std::to_string(count) +
                   " goals; the goals panel shows and counts only the " + "first " +
                   std::to_string(SlotCount()));
    }
    // With 4 goals and 3 slots only indices 0 to 2 get a widget, and HasPlayerWon does not wait
    // for the fourth.
    for (int i = 0; i < std::min(count, SlotCount()); ++i) {
        GoalWidget& widget = Slot(i);
        widget.Initialize(goals[static_cast<std::size_t>(i)], tilePools);
        AddWidget(&widget);
    }
    SetTotals(goals);
    // Only the first unused slot is hidden: the panel's design shows the others as needed.
    if (count <= 2 && count < SlotCount()) {
        scene_->SetActive(Slot(count).Objects().root, false);
    }
}

// The goals come from the caller, but the tiles counted against them come from the level last
// given to Initialize; before that call nothing is changed.
void GoalsWidget::RestartGoal(std::vector<board::LevelGoalData>& goals) {
    SetTotals(goals);
}

void GoalsWidget::OnGameRestarted() {
    for (GoalWidget* widget : widgets_) {
        widget->OnGameRestarted();
    }
}

// The collectibles already on the board at the start need not come from the refill.
void GoalsWidget::SetTotals(std::vector<board::LevelGoalData>& goals) const {
    if (levelData_ == nullptr) {
        return;
    }
    for (board::LevelGoalData& goal : goals) {
        const auto onBoard =
            std::count_if(levelData_->Tiles.begin(), levelData_->Tiles.end(), [&](const auto& t) {
                return t.TileType == board::TileType::Collectible &&
                       t.CollectibleType == goal.CollectibleType;
            });
        // A goal of 10 with 3 matching collectibles among the level's tiles leaves a Total of 7.
        // Amount is left untouched, so running this again gives the same result.
        goal.Total = goal.Amount - static_cast<int>(onBoard);
    }
}

void GoalsWidget::OnTileDestroyed(const board::TileDestroyedEvent& evt) {
    // Every widget sees the event and judges it for itself, so two goals on the same colour would
    // both count one tile.
    for (GoalWidget* widget : widgets_) {
        widget->OnTileDestroyed(evt.Type);
    }
}

void GoalsWidget::OnSlotDestroyed(const board::SlotDestroyedEvent& evt) {
    for (GoalWidget* widget : widgets_) {
        widget->OnSlotDestroyed(evt.Type);
    }
}

void GoalsWidget::OnBlockerDestroyed(const board::BlockerDestroyedEvent& evt) {
    for (GoalWidget* widget : widgets_) {
        widget->OnBlockerDestroyed(evt.Type);
    }
}

void GoalsWidget::OnCollectibleCollected(const board::CollectibleCollectedEvent& evt) {
    for (GoalWidget* widget : widgets_) {
        widget->OnCollectibleCollected(evt.Type);
    }
}

void GoalsWidget::OnBasketDestroyed(const board::BasketDestroyEvent&) {
    for (GoalWidget* widget : widgets_) {
        widget->OnBasketDestroyed();
    }
}

void GoalsWidget::OnTimeBombDestroyed(const board::TimeBombDestroyEvent&) {
    for (GoalWidget* widget : widgets_) {
        widget->OnTimeBombDestroyed();
    }
}

void GoalsWidget::OnButterflyDestroyed(const board::ButterflyDestroyedEvent&) {
    for (GoalWidget* widget : widgets_) {
        widget->OnButterflyDestroyed();
    }
}

void GoalsWidget::OnSpawnerCreated() {
    for (GoalWidget* widget : widgets_) {
        widget->OnSpawnerCreated();
    }
}

void GoalsWidget::OnPlotCreated() {
    for (GoalWidget* widget : widgets_) {
        widget->OnPlotCreated();
    }
}

scene::Vec3 GoalsWidget::IconWorldPosition(const GoalWidget& widget) const {
    const scene::Vec3 icon = widget.IconPosition();
    // An empty function object must not be called, so without a mapping the icon's own position is
    // returned unchanged.
    return iconToWorld_ ? iconToWorld_(icon) : icon;
}

bool GoalsWidget::HasPlayerWon() const {
    // Asks each goal's count, not its tick, so a ticked goal that a new spawner raised again holds
    // back the win.
    return std::all_of(widgets_.begin(), widgets_.end(),
                       [](const GoalWidget* widget) { return widget->IsCompleted(); });
}

}  // namespace cf::systems
