#pragma once

#include <optional>

namespace cf::village {

// The village's vertical camera. Its position is the scene height (canvas units, y up, 0 at the
// scene's middle) at the middle of the view. A press remembers where the pointer went down; each
// frame it stays held the camera moves by scrollSpeed times the pointer's distance from there,
// so holding the finger away from its start keeps the village moving. A release glides on.
class CameraScroller {
public:
    static constexpr float kScrollSpeed = 0.12f;  // camera units a frame per canvas unit held away
    static constexpr float kInertia = 8.0f;       // the glide slows towards velocity / kInertia
    static constexpr float kSmoothTime = 0.6f;    // seconds a glide lasts
    static constexpr float kWheelStep = 240.0f;   // canvas units per wheel notch
    static constexpr float kDragThreshold = 12.0f;

    // The view shows `viewHeight` of a scene `sceneHeight` tall, both as wide as the screen.
    void SetSize(float sceneHeight, float viewHeight);
    float minPosition() const { return min_; }
    float maxPosition() const { return max_; }
    float Position() const { return position_; }
    void SetPosition(float position);
    void MoveTo(float targetY) { SetPosition(targetY); }

    // The frame's pointer in canvas units (y up); none while nothing presses.
    void Press(float pointerY);
    void Hold(float pointerY);
    void Release();
    void Wheel(float notches);
    // The glide, after the frame's pointer.
    void Step(float dt);
    void Stop();

    bool Pressed() const { return pressY_.has_value(); }
    // The press in progress moved the pointer far enough to be a drag.
    bool Dragged() const { return dragged_; }
    bool UnderInertia() const { return underInertia_; }
    float Velocity() const { return velocity_; }

private:
    float Clamp(float y) const;

    float min_ = 0.0f;
    float max_ = 0.0f;
    float position_ = 0.0f;
    std::optional<float> pressY_;
    float previous_ = 0.0f;
    float velocity_ = 0.0f;
    bool underInertia_ = false;
    bool dragged_ = false;
    float time_ = 0.0f;
};

}  // namespace cf::village
