#pragma once

#include <vector>

#include "board/enums.h"
#include "platform/scene/component_box.h"
#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"

namespace cf::board {

// On every selectable piece: the booster indicator and the hint shown while a chain is drawn.
// The arrow objects are children of the piece (the indicator arrows under `booster`).
struct Tile {
    scene::ObjectId booster;  // shown while the tile carries a booster
    scene::ObjectId horizontalArrows;
    scene::ObjectId verticalArrows;
    scene::ObjectId diagonalLeftArrows;
    scene::ObjectId diagonalRightArrows;
    scene::ObjectId hintHorizontalArrows;
    scene::ObjectId hintVerticalArrows;
    scene::ObjectId hintDiagonalLeftArrows;
    scene::ObjectId hintDiagonalRightArrows;
    // Run-time stack of the boosters stacked on this tile; the newest is back().
    std::vector<BoosterType> boosterList;

    // Scale back to 1, indicator hidden, empty stack.
    void OnEnable(scene::Scene& scene, scene::ObjectId self);
    void OnDisable(scene::Scene& scene, scene::ObjectId self);
    void RemapObjects(const scene::ObjectRemap& remap);

    void AddBooster(scene::Scene& scene, BoosterType type) const;
    void RemoveBooster(scene::Scene& scene) const;
    // The hint arrows only; the indicator itself stays as it is.
    void AddHintBooster(scene::Scene& scene, BoosterType type) const;
    void RemoveHintBooster(scene::Scene& scene) const;
    // Runs or stops the indicator's idle animation objects (those whose parent is active).
    void IdleBooster(scene::Scene& scene, bool active) const;

    void EnQueue(BoosterType type) { boosterList.push_back(type); }
    // Drops the top; nothing on an empty stack.
    void DeQueue();
    const std::vector<BoosterType>& GetBoosterList() const { return boosterList; }
};

// On a tile's booster child: the objects that animate while the tile is in the current chain.
struct BoosterAnimations {
    std::vector<scene::ObjectId> idleBooster;

    void RemapObjects(const scene::ObjectRemap& remap);
};

// Which of the four arrow directions a booster type shows: horizontal, vertical, diagonal left,
// diagonal right.
struct ArrowSet {
    bool horizontal = false;
    bool vertical = false;
    bool diagonalLeft = false;
    bool diagonalRight = false;

    friend bool operator==(const ArrowSet&, const ArrowSet&) = default;
};
ArrowSet ArrowsOf(BoosterType type);

}  // namespace cf::board
