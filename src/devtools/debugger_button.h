#pragma once

namespace cf::devtools {

// The small button that shows and hides the panel. It can be dragged out of the way: a press
// that moved further than a tap toggles nothing.
class DebuggerButton {
public:
    static constexpr float kDragThreshold = 8.0f;  // window points

    float x = 8.0f;  // top-left corner, window points
    float y = 8.0f;

    void Press(float pointerX, float pointerY);
    void Move(float pointerX, float pointerY);
    // A release ends a press: a tap toggles the panel, a drag leaves the button where it was
    // dragged to.
    void Release();

    bool PanelShown() const { return panelShown_; }
    void SetPanelShown(bool shown) { panelShown_ = shown; }
    void TogglePanel() { panelShown_ = !panelShown_; }
    bool Dragging() const { return dragging_; }

private:
    bool pressed_ = false;
    bool dragging_ = false;
    bool panelShown_ = false;
    float pressX_ = 0.0f;
    float pressY_ = 0.0f;
    float startX_ = 0.0f;
    float startY_ = 0.0f;
};

}  // namespace cf::devtools
