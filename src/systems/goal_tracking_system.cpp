/*
 * Flies a pooled copy of a piece from its board cell to a goal's icon and gives it back to the
 * pool. FlyCopy raises the copy's draw order, starts a tween and returns at once; the tween's
 * completion restores the order and releases the copy. The context, board and panel are kept as
 * pointers, so they must outlive their use here.
 */
#include "systems/goal_tracking_system.h"

#include <string>

#include "board/piece_looks.h"
#include "board/piece_views.h"
#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/object_pool.h"
#include "platform/tween/tween.h"
#include "systems/check_win_condition_system.h"
#include "systems/update_remaining_moves_ui_system.h"
#include "systems/update_score_system.h"

namespace cf::systems {

namespace {

// A butterfly draws through the sprites of its view; every other piece through its own.
void SetDrawOrder(scene::Scene& scene, scene::ObjectId piece, int order) {
    if (auto* sprite = scene.GetComponent<scene::Sprite>(piece)) {
        sprite->sortingOrder = order;
    }
    if (const auto* butterfly = scene.GetComponent<board::Butterfly>(piece)) {
        for (const scene::ObjectId part : butterfly->butterflySprites) {
            if (auto* sprite = scene.GetComponent<scene::Sprite>(part)) {
                sprite->sortingOrder = order;
            }
        }
    }
}

}  // namespace

void GoalTrackingSystem::Initialize(const board::BoardContext& context,
                                    const board::BoardArrays& board, GoalsWidget& goalsWidget) {
    context_ = &context;
    board_ = &board;
    goalsWidget_ = &goalsWidget;
}

void GoalTrackingSystem::DeclareOrder() {
    UpdateAfter<CheckWinConditionSystem>();
    UpdateAfter<UpdateRemainingMovesUiSystem>();
    UpdateAfter<UpdateScoreSystem>();
}

void GoalTrackingSystem::FlyCopy(scene::ObjectId copy, int position, const GoalWidget& target) {
    scene::Scene& scene = context_->scene;
    // The copy is already active when it arrives, so this exit has to return it too. The flight
    // direction is not flipped.
    if (!board_->Contains(position)) {
        log::Error(Name() + ": event at cell " + std::to_string(position) +
                   ", which is off the board; its copy does not fly");
        scene::ReturnToPool(scene, copy);
        return;
    }
    SetDrawOrder(scene, copy, board::looks::kFlyingCopyOrder);
    const scene::Vec3 start = board_->TilePositions[static_cast<std::size_t>(position)];
    scene.SetWorldPosition(copy, start);

    const scene::Vec3 end = goalsWidget_->IconWorldPosition(target);
    const scene::Vec3 d = end - start;
    // The direction flips before use, so the first flight has -1. For d = (4, 6) its control point
    // is start + (-2, 3); the next flight with the same d gets start + (2, 3).
    randomDir_ = -randomDir_;
    const scene::Vec3 control =
        start + scene::Vec3{d.x * static_cast<float>(randomDir_) * 0.5f, d.y * 0.5f, d.z};
    // The callback runs after this function has returned, so it captures a pointer and an id by
    // value.
    scene::Scene* scenePtr = &scene;
    context_->tweens.Play(
        tween::PathTo(copy, control, control, end, kFlightSeconds, kFlightResolution)
            .OnComplete([scenePtr, copy] {
                // Restored before the pool gets the piece back, or its next user would inherit the
                // flying order.
                SetDrawOrder(*scenePtr, copy, board::looks::kPieceOrder);
                scene::ReturnToPool(*scenePtr, copy);
            }));
}

}  // namespace cf::systems
