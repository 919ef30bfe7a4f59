/*
 * Asks a yes-or-no question and runs a stored callback on yes. The constructor builds the message
 * label, hidden goal entries and buttons; SetInfo then supplies the text and the callback, and
 * SetGoals reveals as many entries as there are goal slots to show.
 */
#include "play/popups/confirmation_popup.h"

#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

constexpr float kMessageWidth = 860.0f;

}  // namespace

ConfirmationPopup::ConfirmationPopup(ui::UiContext& ui, scene::ObjectId root,
                                     const LevelPopupServices&)
    : AnimatedPopup(ui, root, {1000, 1000}) {
    scene::Scene& scene = GetScene();
    kit::CreateTitle(scene, content_, "Are you sure?");
    secondaryText = kit::CreateLabel(scene, "Message", content_,
                                     RectTransform::Fixed({kMessageWidth, 200}, {0, 250}), "");
    goalGroup = CreateGoalGroup(scene, content_, 20);
    // The entries are made once and hidden, so a popup opened without SetGoals shows none.
    for (int i = 0; i < kGoalEntries; ++i) {
        const OutofMoveGoalItem item = OutofMoveGoalItem::Create(scene, goalGroup);
        scene.SetActive(item.root, false);
        goalItems.push_back(item);
    }
    kit::CreateTextButton(scene, "accept", content_, RectTransform::Fixed({320, 128}, {-190, -330}),
                          kit::ButtonColor::Green, "Yes", [this] { OnAcceptButtonPressed(); });
    kit::CreateTextButton(scene, "cancel", content_, RectTransform::Fixed({320, 128}, {190, -330}),
                          kit::ButtonColor::Red, "No", [this] { Close(); });
    kit::CreateCloseButton(scene, content_, [this] { Close(); });
}

void ConfirmationPopup::SetInfo(std::string_view, std::string_view secondary,
                                std::function<void()> onAccept) {
    kit::SetWrappedText(GetScene(), secondaryText, secondary, kMessageWidth);
    onAcceptAction = std::move(onAccept);
}

void ConfirmationPopup::SetGoals(const std::vector<board::LevelGoalData>&,
                                 const GoalSlots& goalsWidget) {
    scene::Scene& scene = GetScene();
    // Slots beyond the entries are dropped: five slots fill three entries, while two slots leave
    // the third hidden.
    const std::size_t shown = std::min(goalsWidget.size(), goalItems.size());
    for (std::size_t i = 0; i < shown; ++i) {
        scene.SetActive(goalItems[i].root, true);
        goalItems[i].Initialize(scene, goalsWidget[i].icon, goalsWidget[i]);
    }
    ArrangeGoalGroup(scene, goalGroup);
}

// Reads the panel's shown slots into a plain list and leaves the work to the overload above.
void ConfirmationPopup::SetGoals(const std::vector<board::LevelGoalData>& goals,
                                 const systems::GoalsWidget& goalsWidget) {
    SetGoals(goals, ShownGoalSlots(GetScene(), goalsWidget));
}

// Accepting does not close the popup; whatever should follow is up to the callback. The test
// matters because calling an empty std::function throws, as would happen if SetInfo was never
// called.
void ConfirmationPopup::OnAcceptButtonPressed() {
    if (onAcceptAction) {
        onAcceptAction();
    }
}

}  // namespace cf::play
