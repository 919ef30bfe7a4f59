#include "board/tile_view.h"

#include <utility>

namespace cf::board {
namespace {

void Show(scene::Scene& scene, scene::ObjectId id, bool on) {
    if (!id.IsNull() && scene.ActiveSelf(id) != on) {
        scene.SetActive(id, on);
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
    scene.SetLocalScale(self, {1.0f, 1.0f, 1.0f});
    Show(scene, booster, false);
    boosterList.clear();
}

void Tile::OnDisable(scene::Scene& scene, scene::ObjectId self) {
    scene.SetLocalScale(self, {1.0f, 1.0f, 1.0f});
}

void Tile::RemapObjects(const scene::ObjectRemap& remap) {
    for (scene::ObjectId* id : {&booster, &horizontalArrows, &verticalArrows, &diagonalLeftArrows,
                                &diagonalRightArrows, &hintHorizontalArrows, &hintVerticalArrows,
                                &hintDiagonalLeftArrows, &hintDiagonalRightArrows}) {
        *id = remap(*id);
    }
}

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
