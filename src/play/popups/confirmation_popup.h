#pragma once

#include <functional>
#include <string>
#include <vector>

#include "play/level_popup_api.h"
#include "play/popups/goal_items.h"
#include "play/popups/level_popups.h"
#include "ui/animated_popup.h"

namespace cf::play {

// A yes-or-no question with an optional list of the goals still open. Only accepting acts;
// closing it does nothing else.
class ConfirmationPopup final : public ui::AnimatedPopup, public ConfirmationPopupApi {
public:
    static constexpr int kGoalEntries = 3;

    ConfirmationPopup(ui::UiContext& ui, scene::ObjectId root, const LevelPopupServices& services);

    // Shows `secondary` and keeps `onAccept`; `primary` (a title such as "Quit game") is not
    // shown.
    void SetInfo(std::string_view primary, std::string_view secondary,
                 std::function<void()> onAccept) override;
    // Shows entry i for each shown goal slot i. `goals` is not read.
    void SetGoals(const std::vector<board::LevelGoalData>& goals, const GoalSlots& goalsWidget);
    void SetGoals(const std::vector<board::LevelGoalData>& goals,
                  const systems::GoalsWidget& goalsWidget) override;
    void OnAcceptButtonPressed();

    scene::ObjectId secondaryText;
    scene::ObjectId goalGroup;
    std::vector<OutofMoveGoalItem> goalItems;  // kGoalEntries, hidden until used
    std::function<void()> onAcceptAction;
};

}  // namespace cf::play
