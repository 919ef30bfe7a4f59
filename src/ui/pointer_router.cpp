#include "ui/pointer_router.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/scene/components.h"

namespace cf::ui {

namespace {

void Send(scene::Scene& scene, scene::ObjectId id, PointerHandler PointerTarget::*which,
          const PointerEventData& event) {
    if (id.IsNull() || !scene.ActiveInHierarchy(id)) {
        return;
    }
    const auto* target = scene.GetComponent<PointerTarget>(id);
    if (!target) {
        return;
    }
    // A missing handler is skipped; the element has still caught the pointer.
    if (const PointerHandler handler = target->*which) {
        handler(scene, id, event);
    }
}

// A hidden image catches nothing, like a disabled one.
bool Catches(const scene::Scene& scene, scene::ObjectId id, int& sortingOrder) {
    if (const auto* sprite = scene.GetComponent<scene::Sprite>(id)) {
        sortingOrder = sprite->sortingOrder;
        return sprite->visible;
    }
    if (const auto* label = scene.GetComponent<scene::Label>(id)) {
        sortingOrder = label->sortingOrder;
        return label->visible;
    }
    // With neither sprite nor label the bare rect still catches, at order 0.
    sortingOrder = 0;
    return true;
}

}  // namespace

scene::ObjectId PointerRouter::HitTest(const scene::Scene& scene, Vec2 canvasPoint) const {
    scene::ObjectId best;
    std::pair<int, std::uint64_t> bestKey{};
    // The key is unique (creation orders are), so the visiting order cannot change the pick.
    scene.ForEachObjectOfType<PointerTarget>([&](scene::ObjectId id) {
        int order = 0;
        if (!scene.HasComponent<RectTransform>(id) || !Catches(scene, id, order)) {
            return;
        }
        if (!WorldRect(scene, id).Contains(canvasPoint)) {
            return;
        }
        const std::pair<int, std::uint64_t> key{order, scene.CreationOrder(id)};
        if (best.IsNull() || key > bestKey) {
            best = id;
            bestKey = key;
        }
    });
    return best;
}

std::vector<bool> PointerRouter::Covered(const scene::Scene& scene,
                                         std::span<const Vec2> canvasPoints) const {
    std::vector<CanvasRect> rects;
    scene.ForEachObjectOfType<PointerTarget>([&](scene::ObjectId id) {
        int order = 0;
        if (scene.HasComponent<RectTransform>(id) && Catches(scene, id, order)) {
            rects.push_back(WorldRect(scene, id));
        }
    });
    std::vector<bool> covered;
    covered.reserve(canvasPoints.size());
    for (const Vec2 point : canvasPoints) {
        covered.push_back(std::any_of(rects.begin(), rects.end(), [&](const CanvasRect& rect) {
            return rect.Contains(point);
        }));
    }
    return covered;
}

void PointerRouter::Update(scene::Scene& scene, const input::PointerState& pointer,
                           const render::Canvas& canvas) {
    // A finished press is kept through its release frame, so the board still sees the pointer as
    // taken then, and is cleared here one frame later.
    if (releasedLastFrame_) {
        releasedLastFrame_ = false;
        pressInProgress_ = false;
        pressOnInterface_ = false;
        pressed_ = {};
    }
    const Vec2 position = canvas.ScreenToCanvas({pointer.x, pointer.y});
    const PointerEventData event{position, 0};

    scene::ObjectId hit = HitTest(scene, position);
    if (hit != hovered_) {
        // hovered_ is updated before the handlers run, so a handler that asks for it already sees
        // the new element.
        const scene::ObjectId left = std::exchange(hovered_, hit);
        Send(scene, left, &PointerTarget::onExit, event);
        Send(scene, hit, &PointerTarget::onEnter, event);
    }

    if (pointer.wentDown) {
        pressInProgress_ = true;
        pressed_ = hit;
        pressOnInterface_ = !hit.IsNull();
        Send(scene, hit, &PointerTarget::onDown, event);
    }
    // A release with no press on record, as after Reset, sends nothing.
    if (pointer.wentUp && pressInProgress_) {
        if (!scene.IsAlive(hit)) {
            hit = HitTest(scene, position);  // the press handler may have removed it
        }
        Send(scene, pressed_, &PointerTarget::onUp, event);
        if (!pressed_.IsNull() && hit == pressed_) {
            Send(scene, pressed_, &PointerTarget::onClick, event);
        }
        releasedLastFrame_ = true;
    }

    if (pressInProgress_) {
        taken_ = pressOnInterface_;
    } else {
        taken_ = !hovered_.IsNull();
    }
}

void PointerRouter::Reset() {
    hovered_ = {};
    pressed_ = {};
    pressInProgress_ = false;
    pressOnInterface_ = false;
    releasedLastFrame_ = false;
    taken_ = false;
}

}  // namespace cf::ui
