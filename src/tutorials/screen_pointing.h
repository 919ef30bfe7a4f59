#pragma once

#include <optional>
#include <string>

#include "platform/render/geometry.h"
#include "platform/scene/scene.h"
#include "tutorials/tutorial_overlay.h"
#include "ui/rect_transform.h"

// How a step of the village or level-map tutorial points at a control: the frame on what it
// marks, the hand beside the frame, and the click target exactly over the control a tap must
// reach. Offsets are overlay units; the overlay covers the canvas.
namespace cf::tutorials {

struct Pointing {
    scene::ObjectId marked{};   // what the frame goes on
    scene::ObjectId control{};  // what the click target covers (null: no target)
    scene::ObjectId frame{};    // selectArea1 or selectArea2
    scene::ObjectId target{};   // the click target
    render::Vec2 frameOffset{};
    float frameScale = 1.0f;
    render::Vec2 handOffset{};  // from the frame's centre
    float handScale = 1.0f;
    bool handMirrored = false;  // the hand points to the top right
    // The control's name as `press` takes it ("MainScreen map"), for drivers.
    std::string targetName{};
};

// Keeps the shown step's frame, hand and click target on its control: the control may still
// move (a popup growing in, the map laid out again), so they are placed again every frame.
class ScreenPointer {
public:
    ScreenPointer(scene::Scene& scene, const TutorialOverlay& overlay);

    // Shows the frame, the hand and the click target of `pointing` and places them.
    void Point(Pointing pointing);
    // Forgets the pointing (the overlay's objects are hidden by the caller).
    void Clear() { current_.reset(); }
    // Places them again; false when the control is gone or hidden (its popup closed).
    bool Update();
    const Pointing* Current() const { return current_ ? &*current_ : nullptr; }

    // Puts the dog and the bubble in the band at the top of the screen or, when the control
    // `avoid` lies there, at the bottom.
    void PlaceSpeech(std::optional<ui::CanvasRect> avoid);

    // A canvas point in overlay units.
    render::Vec2 ToOverlay(render::Vec2 canvasPoint) const;
    // Places a centre-anchored element of the overlay at `at` (overlay units).
    void PlaceAt(scene::ObjectId element, render::Vec2 at);

private:
    bool Shown(scene::ObjectId id) const;

    scene::Scene& scene_;
    TutorialOverlay overlay_;
    std::optional<Pointing> current_;
};

}  // namespace cf::tutorials
