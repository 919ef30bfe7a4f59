/*
 * Counts down the moves and mirrors the number on a label. Every MatchHappenedEvent of a frame is
 * consumed together, and the label's animator is told when few moves remain. The count doesn't
 * depend on the label, so it goes on without one.
 */
#include "systems/update_remaining_moves_ui_system.h"

#include <string>

#include "board/events.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace cf::systems {
namespace {

constexpr std::string_view kLowMove = "lowMove";

// Looks up the part before the first slash by name and the rest as a path below it: "A/B/C" finds
// the root "A", then its child "B/C". A path without a slash gives the root itself.
scene::ObjectId FindPath(const scene::Scene& scene, std::string_view path) {
    const auto slash = path.find('/');
    const scene::ObjectId root = scene.FindByName(path.substr(0, slash));
    if (root.IsNull() || slash == std::string_view::npos) {
        return root;
    }
    return scene.FindChild(root, path.substr(slash + 1));
}

}  // namespace

void UpdateRemainingMovesUiSystem::OnCreate() {
    RunWhenMatches<ecs::With<board::MatchHappenedEvent>>();
}

void UpdateRemainingMovesUiSystem::Initialize(scene::Scene& scene, int moves) {
    scene_ = &scene;
    // Set before the label lookup, so the early return below still leaves a valid count.
    numRemainingMoves = moves;
    label = FindPath(scene, LabelPath);
    if (label.IsNull()) {
        log::Error("UpdateRemainingMovesUiSystem: no moves label at " + std::string(LabelPath) +
                   "; counting moves without showing them");
        return;
    }
    ShowMoves();
    if (auto* animator = scene.GetComponent<scene::Animator>(label)) {
        animator->SetBool(kLowMove, false);
    }
}

void UpdateRemainingMovesUiSystem::OnUpdate() {
    bool matchHappened = false;
    GetWorld().Each<ecs::With<board::MatchHappenedEvent>>([&](ecs::Entity event) {
        Commands().Destroy(event);
        matchHappened = true;
    });
    if (!matchHappened) {
        return;
    }
    // However many chains were accepted this frame, they cost one move.
    --numRemainingMoves;
    // Going from 6 to 5 raises the warning. At 0 the flag is not touched and keeps its last value;
    // only Initialize clears it.
    if (numRemainingMoves >= 1 && numRemainingMoves <= 5 && scene_ != nullptr) {
        if (auto* animator = scene_->GetComponent<scene::Animator>(label)) {
            animator->SetBool(kLowMove, true);
        }
    }
    // A match accepted with no moves left would give -1, so the count stays at 0.
    if (numRemainingMoves < 0) {
        numRemainingMoves = 0;
    }
    ShowMoves();
}

void UpdateRemainingMovesUiSystem::ShowMoves() const {
    if (scene_ == nullptr) {
        return;
    }
    if (auto* text = scene_->GetComponent<scene::Label>(label)) {
        text->text = std::to_string(numRemainingMoves);
    }
}

}  // namespace cf::systems
