#pragma once

// The map's vertical scrolling: a drag moves the content with the finger, a release lets it
// glide on and slow down, the wheel moves it by steps; it never leaves its limits. Plain state,
// stepped by the screen once per frame.
namespace cf::village {

class MapScroller {
public:
    // Fraction of the glide speed left after one second.
    static constexpr float kDecelerationRate = 0.135f;
    // Below this speed (canvas units a second) a glide stops.
    static constexpr float kStopSpeed = 1.0f;
    // A press that moves less than this is a tap, not a drag.
    static constexpr float kDragThreshold = 12.0f;
    static constexpr float kWheelStep = 240.0f;

    // The position is the height of the map's content in the view: it follows the finger, so
    // a larger one shows a lower part of the map. It runs from `min` to `max`; one outside is
    // pulled in.
    void SetLimits(float min, float max);
    void SetPosition(float position);
    float Position() const { return position_; }
    float Min() const { return min_; }
    float Max() const { return max_; }
    float Velocity() const { return velocity_; }

    // While off, drags, glides and the wheel do nothing; switching off stops a glide.
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }

    // Pointer heights are canvas y, up positive.
    void BeginDrag(float pointerY);
    void DragTo(float pointerY, float dt);
    void EndDrag();
    bool Dragging() const { return dragging_; }
    // The press in progress (or the last one) moved far enough to count as a drag.
    bool Dragged() const { return dragged_; }

    // Notches of the wheel: positive scrolls up the map.
    void Wheel(float notches);

    // A glide's frame.
    void Step(float dt);
    bool Moving() const { return dragging_ || velocity_ != 0.0f; }

private:
    float Clamp(float position) const;

    float min_ = 0.0f;
    float max_ = 0.0f;
    float position_ = 0.0f;
    float velocity_ = 0.0f;
    float pressY_ = 0.0f;
    float lastY_ = 0.0f;
    bool enabled_ = true;
    bool dragging_ = false;
    bool dragged_ = false;
};

}  // namespace cf::village
