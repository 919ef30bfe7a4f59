#include "board/tile_view.h"

#include <utility>

namespace cf::board {
namespace {

// Null ids are accepted, so a piece may lack some of the arrows. An object already in the wanted
// state is not switched again.
void Show(scene::Scene& scene, scene::ObjectId id, bool on) {
    if (!id.IsNull() && scene.ActiveSelf(id) != on) {
        scene.SetActive(id, on);
    }
}

// Writing the scale it already has would only count as a move.
void Unscale(scene::Scene& scene, scene::ObjectId self) {
    const scene::Vec3 scale = scene.LocalScale(self);
    if (scale.x != 1.0f || scale.y != 1.0f || scale.z != 1.0f) {
        scene.SetLocalScale(self, {1.0f, 1.0f, 1.0f});
    }
}

}  // namespace

ArrowSet ArrowsOf(BoosterType type) {
    switch (type) {
        case BoosterType::Horizontal:
            return {.horizontal = true};
        case BoosterType::Vertical:
            return {.vertical = true};
        case BoosterType::DiagonalLeft:
            return {.diagonalLeft = true};
        case BoosterType::DiagonalRight:
            return {.diagonalRight = true};
        case BoosterType::Cross:
            return {.horizontal = true, .vertical = true};
        case BoosterType::X:
            return {.diagonalLeft = true, .diagonalRight = true};
        case BoosterType::Star:
            return {true, true, true, true};
        case BoosterType::Bomb:
            return {};
    }
    return {};
}

void Tile::OnEnable(scene::Scene& scene, scene::ObjectId self) {
    Unscale(scene, self);
    Show(scene, booster, false);
    boosterList.clear();
}

void Tile::OnDisable(scene::Scene& scene, scene::ObjectId self) {
    Unscale(scene, self);
}

void Tile::RemapObjects(const scene::ObjectRemap& remap) {
    // In the order the copy pairs its children, so each search starts at the right pair.
    booster = remap(booster);
    horizontalArrows = remap(horizontalArrows);
    verticalArrows = remap(verticalArrows);
    diagonalLeftArrows = remap(diagonalLeftArrows);
    diagonalRightArrows = remap(diagonalRightArrows);
    hintHorizontalArrows = remap(hintHorizontalArrows);
    hintVerticalArrows = remap(hintVerticalArrows);
    hintDiagonalLeftArrows = remap(hintDiagonalLeftArrows);
    hintDiagonalRightArrows = remap(hintDiagonalRightArrows);
}

// Switches all four arrows, off as well as on, so a new type fully replaces the last: X after
// Cross hides horizontal and vertical and shows both diagonals.
void Tile::AddBooster(scene::Scene& scene, BoosterType type) const {
    Show(scene, booster, true);
    const ArrowSet arrows = ArrowsOf(type);
    Show(scene, horizontalArrows, arrows.horizontal);
    Show(scene, verticalArrows, arrows.vertical);
    Show(scene, diagonalLeftArrows, arrows.diagonalLeft);
    Show(scene, diagonalRightArrows, arrows.diagonalRight);
}

void Tile::RemoveBooster(scene::Scene& scene) const {
    Show(scene, booster, false);
}

// Bomb has no arrows, so its hint hides all four, just as RemoveHintBooster does.
void Tile::AddHintBooster(scene::Scene& scene, BoosterType type) const {
    const ArrowSet arrows = ArrowsOf(type);
    Show(scene, hintHorizontalArrows, arrows.horizontal);
    Show(scene, hintVerticalArrows, arrows.vertical);
    Show(scene, hintDiagonalLeftArrows, arrows.diagonalLeft);
    Show(scene, hintDiagonalRightArrows, arrows.diagonalRight);
}

void Tile::RemoveHintBooster(scene::Scene& scene) const {
    for (scene::ObjectId id : {hintHorizontalArrows, hintVerticalArrows, hintDiagonalLeftArrows,
                               hintDiagonalRightArrows}) {
        Show(scene, id, false);
    }
}

void Tile::IdleBooster(scene::Scene& scene, bool active) const {
    // Read only: a change would have the pool restore the indicator's subtree on return.
    const BoosterAnimations* animations =
        std::as_const(scene).GetComponent<BoosterAnimations>(booster);
    if (animations == nullptr) {
        return;
    }
    for (scene::ObjectId id : animations->idleBooster) {
        const scene::ObjectId parent = scene.Parent(id);
        if (!parent.IsNull() && scene.ActiveSelf(parent)) {
            Show(scene, id, active);
        }
    }
}

// Takes the newest, not the oldest: after pushing Horizontal and then Cross, Cross goes. The check
// matters because pop_back on an empty vector is undefined.
void Tile::DeQueue() {
    if (!boosterList.empty()) {
        boosterList.pop_back();
    }
}

void BoosterAnimations::RemapObjects(const scene::ObjectRemap& remap) {
    for (scene::ObjectId& id : idleBooster) {
        id = remap(id);
    }
}

}  // namespace cf::board
