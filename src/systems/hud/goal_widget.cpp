#include "systems/hud/goal_widget.h"

#include <string>

#include "board/components.h"
#include "board/entity_binding.h"
#include "platform/audio/sound_player.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace cf::systems {

namespace {

// Returns a reference, so the fallback has to be a static that outlives the call. An index outside
// the list yields the empty name, which ShowIcon turns into a hidden image.
const std::string& SpriteAt(const std::vector<std::string>& sprites, int index) {
    static const std::string kNone;
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[index] : kNone;
}

// The colour of the tiles a random-colour pool hands out, read from its template.
board::ColorTileType PoolColor(const board::TilePools& pools, board::RandomColorTileType entry) {
    const auto& randomized = pools.randomizedColorTilePools;
    if (randomized.empty()) {
        log::Error(
            "GoalWidget: the tile pools hold no colour permutation; a random-colour goal "
            "counts Color1");
        return board::ColorTileType::Color1;
    }
    // The modulo wraps entries beyond the list: entry 7 with 5 pools reads pool 2. The empty check
    // above must stay first, or this would divide by zero.
    const auto index = static_cast<std::size_t>(entry) % randomized.size();
    const auto* binding =
        pools.GetScene().GetComponent<board::EntityBinding>(randomized[index]->Template);
    const board::TileData* tile = binding ? binding->Authored<board::TileData>() : nullptr;
    if (tile == nullptr) {
        log::Error("GoalWidget: random-colour pool " + std::to_string(index) +
                   " has a template without TileData; the goal counts Color1");
        return board::ColorTileType::Color1;
    }
    return tile->Type;
}

}  // namespace

GoalWidget::GoalWidget(scene::Scene& scene, audio::SoundPlayer& sound, GoalWidgetObjects objects,
                       hud_looks::GoalIcons icons)
    : scene_(&scene), sound_(&sound), objects_(objects), icons_(std::move(icons)) {}

// Keeps the addresses of both arguments, not copies, for OnGameRestarted; the goal definition and
// the pools must therefore outlive this widget's use of them and stay at the same address.
void GoalWidget::Initialize(const board::LevelGoalData& goalData,
                            const board::TilePools& tilePools) {
    cachedGoalData_ = &goalData;
    cachedTilePools_ = &tilePools;
    // Replaces any goal from an earlier level or play. It has to precede ShowAmount, which reads
    // the count from `goal_`.
    goal_.emplace(goalData);
    scene_->SetActive(objects_.amountGroup, true);
    ShowIcon(goalData, tilePools);
    ShowAmount();
    if (auto* tick = scene_->GetComponent<scene::Sprite>(objects_.tickImage)) {
        // UpdateAmount reads this flag as "already shown done", so hiding the tick also lets the
        // completion effects run again in the new play.
        tick->visible = false;
    }
}

void GoalWidget::OnGameRestarted() {
    if (cachedGoalData_ != nullptr && cachedTilePools_ != nullptr) {
        Initialize(*cachedGoalData_, *cachedTilePools_);
    }
}

void GoalWidget::ShowIcon(const board::LevelGoalData& goalData, const board::TilePools& tilePools) {
    using board::GoalType;
    std::string sprite;
    switch (goalData.Type) {
        case GoalType::CollectTiles:
            sprite = SpriteAt(icons_.colorTileSprites, static_cast<int>(goalData.ColorTileType));
            break;
        case GoalType::CollectRandomTiles:
            // Stored because OnTileDestroyed compares against it; icon and counting thus use the
            // same colour.
            colorTileType_ = PoolColor(tilePools, goalData.RandomColorTileType);
            sprite = SpriteAt(icons_.colorTileSprites, static_cast<int>(colorTileType_));
            break;
        case GoalType::CollectSlots:
            sprite = SpriteAt(icons_.slotSprites, static_cast<int>(goalData.SlotType));
            break;
        case GoalType::CollectBlockers:
            sprite = SpriteAt(icons_.blockerTileSprites, static_cast<int>(goalData.BlockerType));
            break;
        case GoalType::CollectCollectibles:
            sprite =
                SpriteAt(icons_.collectibleTileSprites, static_cast<int>(goalData.CollectibleType));
            break;
        case GoalType::CollectBasket:
            sprite = icons_.basketTileSprites;
            break;
        case GoalType::CollectTimeBomb:
            sprite = icons_.timeBombTileSprites;
            break;
        case GoalType::CollectButterfly:
            sprite = icons_.butterflySprite;
            break;
        // No icon is chosen for this type, so the name stays empty and the image is hidden below.
        case GoalType::CollectFood:
            break;
    }
    if (auto* image = scene_->GetComponent<scene::Sprite>(objects_.image)) {
        image->sprite = sprite;
        image->visible = !sprite.empty();
    }
}

void GoalWidget::OnTileDestroyed(board::ColorTileType type) {
    // `goal_` is tested first, as Data() may not be reached on an empty optional. The handlers
    // below follow the same pattern.
    if (goal_ && CountsFor(goal_->Data(), colorTileType_, TileEventKind{type})) {
        UpdateAmount();
    }
}

void GoalWidget::OnSlotDestroyed(board::SlotType type) {
    if (goal_ && CountsFor(goal_->Data(), SlotEventKind{type})) {
        UpdateAmount();
    }
}

void GoalWidget::OnBlockerDestroyed(board::BlockerType type) {
    if (goal_ && CountsFor(goal_->Data(), BlockerEventKind{type})) {
        UpdateAmount();
    }
}

void GoalWidget::OnCollectibleCollected(board::CollectibleType type) {
    if (goal_ && CountsFor(goal_->Data(), CollectibleEventKind{type})) {
        UpdateAmount();
    }
}

void GoalWidget::OnBasketDestroyed() {
    if (goal_ && CountsFor(goal_->Data(), BasketEventKind{})) {
        UpdateAmount();
    }
}

void GoalWidget::OnTimeBombDestroyed() {
    if (goal_ && CountsFor(goal_->Data(), TimeBombEventKind{})) {
        UpdateAmount();
    }
}

void GoalWidget::OnButterflyDestroyed() {
    if (goal_ && CountsFor(goal_->Data(), ButterflyEventKind{})) {
        UpdateAmount();
    }
}

// Raises the count instead of lowering it, since a new spawner is one more piece to destroy.
void GoalWidget::OnSpawnerCreated() {
    if (goal_ && GrowsWithSpawner(goal_->Data())) {
        AddAmount();
    }
}

void GoalWidget::OnPlotCreated() {
    if (goal_ && GrowsWithPlot(goal_->Data())) {
        AddAmount();
    }
}

void GoalWidget::UpdateAmount() {
    goal_->UpdateAmount(-1);
    ShowAmount();
    auto* tick = scene_->GetComponent<scene::Sprite>(objects_.tickImage);
    if (goal_->Amount() != 0 || tick == nullptr || tick->visible) {
        return;
    }
    scene_->SetActive(objects_.amountGroup, false);
    tick->visible = true;
    sound_->PlaySoundFx("TaskComplete");
    if (auto* animator = scene_->GetComponent<scene::Animator>(objects_.tickImage)) {
        animator->SetTrigger("Pop");
    }
}

// The tick stays: a goal shown done keeps its tick even when a new spawner or plot raises it.
void GoalWidget::AddAmount() {
    goal_->UpdateAmount(1);
    ShowAmount();
}

// Writes the text even while the amount group is hidden, so the label follows the count after
// completion too.
void GoalWidget::ShowAmount() {
    if (auto* label = scene_->GetComponent<scene::Label>(objects_.label)) {
        label->text = std::to_string(goal_->Amount());
    }
}

scene::Vec3 GoalWidget::IconPosition() const {
    return scene_->WorldPosition(objects_.image);
}

}  // namespace cf::systems
