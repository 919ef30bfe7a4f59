#include "play/popups/goal_items.h"

#include "systems/hud/goal_widget.h"
#include "systems/hud/goals_widget.h"
#include "ui/popup_kit.h"

namespace cf::play {

namespace {

namespace kit = ui::kit;
using ui::RectTransform;

// Also the step between neighbours in the row and a third of the group's width, so changing it
// moves and resizes all of these together.
constexpr float kEntryWidth = 200.0f;
constexpr float kEntryHeight = 210.0f;
constexpr float kIcon = 136.0f;
constexpr float kMark = 72.0f;

// The done count of an unmet goal on the out-of-moves list; a met goal's takes the total's colour.
constexpr scene::Rgba kCurrentColor{0.85f, 0.24f, 0.30f, 1.0f};

scene::ObjectId CreateEntry(scene::Scene& scene, scene::ObjectId goalGroup, std::string name) {
    return ui::CreateElement(scene, std::move(name), goalGroup,
                             RectTransform::Fixed({kEntryWidth, kEntryHeight}));
}

scene::ObjectId CreateIcon(scene::Scene& scene, scene::ObjectId entry) {
    return kit::CreatePicture(scene, "Icon", entry, RectTransform::Fixed({kIcon, kIcon}, {0, 30}),
                              "");
}

// The image is hidden when there is no sprite, and shown again if a later call brings one.
void ShowIcon(scene::Scene& scene, scene::ObjectId image, const std::string& sprite) {
    kit::SetSprite(scene, image, sprite);
    kit::SetShown(scene, image, !sprite.empty());
}

}  // namespace

GoalSlots ShownGoalSlots(const scene::Scene& scene, const systems::GoalsWidget& goalsWidget) {
    GoalSlots slots;
    for (const systems::GoalWidget* widget : goalsWidget.GetGoalWidgets()) {
        const systems::GoalWidgetObjects& objects = widget->Objects();
        // Slots without a goal or with a hidden root are left out, so an index in the result need
        // not be the widget's index in the panel.
        if (!widget->HasGoal() || !scene.ActiveSelf(objects.root)) {
            continue;
        }
        // A slot whose image has no Sprite component still yields an entry; its empty icon name
        // makes ShowIcon hide the picture.
        const auto* icon = scene.GetComponent<scene::Sprite>(objects.image);
        const systems::LevelGoal& goal = widget->GetLevelGoal();
        // The order follows ShownGoal: icon, the level data's fixed amount as the total, then the
        // goal's live amount as what remains.
        slots.push_back({icon ? icon->sprite : std::string(), goal.Data().Amount, goal.Amount()});
    }
    return slots;
}

GoalItem GoalItem::Create(scene::Scene& scene, scene::ObjectId goalGroup) {
    GoalItem item;
    item.root = CreateEntry(scene, goalGroup, "GoalItem");
    item.tileImage = CreateIcon(scene, item.root);
    item.amountText = kit::CreateLabel(scene, "Amount", item.root,
                                       RectTransform::Fixed({kEntryWidth, 60}, {0, -72}), "");
    // Comes after the entry is created, since the arranging only sees children the group already
    // has.
    ArrangeGoalGroup(scene, goalGroup);
    return item;
}

void GoalItem::Initialize(scene::Scene& scene, const std::string& sprite, int amount) const {
    ShowIcon(scene, tileImage, sprite);
    kit::SetText(scene, amountText, std::to_string(amount));
}

EndGameGoalItem EndGameGoalItem::Create(scene::Scene& scene, scene::ObjectId goalGroup) {
    EndGameGoalItem item;
    item.root = CreateEntry(scene, goalGroup, "EndGameGoalItem");
    item.tileImage = CreateIcon(scene, item.root);
    // Tick and cross share one rectangle at the icon's lower right; Initialize shows exactly one
    // of them.
    const RectTransform mark = RectTransform::Fixed({kMark, kMark}, {52, -40});
    item.tickImage = kit::CreatePicture(scene, "Tick", item.root, mark, "goal_tick");
    item.crossImage = kit::CreatePicture(scene, "Cross", item.root, mark, "goal_cross");
    ArrangeGoalGroup(scene, goalGroup);
    return item;
}

void EndGameGoalItem::Initialize(scene::Scene& scene, const std::string& sprite,
                                 bool completed) const {
    ShowIcon(scene, tileImage, sprite);
    kit::SetShown(scene, tickImage, completed);
    kit::SetShown(scene, crossImage, !completed);
}

OutofMoveGoalItem OutofMoveGoalItem::Create(scene::Scene& scene, scene::ObjectId goalGroup) {
    OutofMoveGoalItem item;
    item.root = CreateEntry(scene, goalGroup, "OutofMoveGoalItem");
    item.tileImage = CreateIcon(scene, item.root);
    // "7" and "/10" side by side under the icon, meeting at the centre (a label's alignment
    // hangs its text on the element's centre).
    item.currentText = ui::CreateText(scene, "Current", item.root,
                                      RectTransform::Fixed({kEntryWidth * 0.5f, 60}, {0, -72}),
                                      ui::Text{.text = "",
                                               .size = kit::kBodySize,
                                               .color = kCurrentColor,
                                               .alignment = scene::TextAlign::Right});
    item.totalText = ui::CreateText(scene, "Total", item.root,
                                    RectTransform::Fixed({kEntryWidth * 0.5f, 60}, {0, -72}),
                                    ui::Text{.text = "",
                                             .size = kit::kBodySize,
                                             .color = kit::kInk,
                                             .alignment = scene::TextAlign::Left});
    ArrangeGoalGroup(scene, goalGroup);
    return item;
}

void OutofMoveGoalItem::Initialize(scene::Scene& scene, const std::string& sprite,
                                   const ShownGoal& goal) const {
    ShowIcon(scene, tileImage, sprite);
    const int total = goal.total;
    // The panel counts down while this entry counts up: a total of 10 with 3 remaining gives 7,
    // shown as "7" and "/10".
    const int done = total - goal.remaining;
    if (goal.remaining == 0) {
        auto* current = scene.GetComponent<scene::Label>(currentText);
        const auto* totalLabel = scene.GetComponent<scene::Label>(totalText);
        // The colour is read from the total's label rather than from a constant, so the two halves
        // match even if that label was recoloured.
        if (current && totalLabel) {
            current->color = totalLabel->color;
        }
    }
    kit::SetText(scene, currentText, std::to_string(done));
    kit::SetText(scene, totalText, "/" + std::to_string(total));
}

scene::ObjectId CreateGoalGroup(scene::Scene& scene, scene::ObjectId parent, float y) {
    // Wide enough for three entries (600); ArrangeGoalGroup does not clamp, so a fourth would
    // reach past the edges.
    return ui::CreateElement(scene, "GoalGroup", parent,
                             RectTransform::Fixed({kEntryWidth * 3, kEntryHeight}, {0, y}));
}

void ArrangeGoalGroup(scene::Scene& scene, scene::ObjectId goalGroup) {
    std::vector<scene::ObjectId> shown;
    for (scene::ObjectId child : scene.Children(goalGroup)) {
        if (scene.ActiveSelf(child)) {
            shown.push_back(child);
        }
    }
    // The index that falls on the group's centre. Three entries give 1 and x of -200, 0 and 200;
    // two give 0.5 and x of -100 and 100. An empty group gives -0.5, but then the loop does not
    // run.
    const float middle = (static_cast<float>(shown.size()) - 1.0f) * 0.5f;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto* rect = scene.GetComponent<RectTransform>(shown[i]);
        if (!rect) {
            continue;
        }
        // Only x is written, so an entry keeps its own height in the group.
        rect->anchoredPosition.x = (static_cast<float>(i) - middle) * kEntryWidth;
        // The entry is laid out again against the group's size so that the new position reaches
        // its children; if the group has no RectTransform, only the anchored position changes.
        if (const auto* group = scene.GetComponent<RectTransform>(goalGroup)) {
            ui::Layout(scene, shown[i], group->size);
        }
    }
}

}  // namespace cf::play
