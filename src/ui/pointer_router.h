#pragma once

#include <span>
#include <vector>

#include "platform/input/pointer.h"
#include "platform/render/canvas.h"
#include "platform/scene/scene.h"
#include "ui/rect_transform.h"

namespace cf::ui {

struct PointerEventData {
    Vec2 position;   // canvas units
    int button = 0;  // 0 is the primary button (or a finger)
};

// Handlers are plain functions that find their component on `self`, so an element copied from a
// template routes to its own components, not the template's.
using PointerHandler = void (*)(scene::Scene& scene, scene::ObjectId self,
                                const PointerEventData& event);

// Makes an element catch the pointer: the topmost one under the pointer gets the events and
// nothing below it does, handlers or not (a dimming panel blocks the board and the interface
// under it). Needs a RectTransform for its area.
struct PointerTarget {
    PointerHandler onDown = nullptr;
    PointerHandler onUp = nullptr;     // to the element the press began on, wherever it ends
    PointerHandler onClick = nullptr;  // press and release on the same element
    PointerHandler onEnter = nullptr;
    PointerHandler onExit = nullptr;  // the pointer left it (or something came over it)
};

// Routes one pointer to interface elements once per frame, before the board reads the pointer.
class PointerRouter {
public:
    void Update(scene::Scene& scene, const input::PointerState& pointer,
                const render::Canvas& canvas);

    // The topmost active element with a PointerTarget whose rect holds the point: highest sorting
    // order of its Sprite (or Label), then the latest created, as the renderer draws them.
    scene::ObjectId HitTest(const scene::Scene& scene, Vec2 canvasPoint) const;
    // For each point, whether HitTest finds an element there; the elements are gathered once,
    // for callers that test a whole board of points.
    std::vector<bool> Covered(const scene::Scene& scene, std::span<const Vec2> canvasPoints) const;

    // The board must leave the pointer alone this frame: the press in progress (or released this
    // frame) began on an interface element, or no press is in progress and the pointer is over
    // one. A press that began on the board stays the board's wherever it goes.
    bool PointerTaken() const { return taken_; }

    scene::ObjectId Hovered() const { return hovered_; }
    scene::ObjectId Pressed() const { return pressed_; }

    // Forgets the press and hover (a change of screen).
    void Reset();

private:
    scene::ObjectId hovered_;
    scene::ObjectId pressed_;
    bool pressInProgress_ = false;
    bool pressOnInterface_ = false;
    bool releasedLastFrame_ = false;
    bool taken_ = false;
};

}  // namespace cf::ui
