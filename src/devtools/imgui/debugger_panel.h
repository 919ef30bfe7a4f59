#pragma once

#include "devtools/debugger_button.h"
#include "devtools/debugger_tool.h"
#include "devtools/time_scale.h"
#include "platform/render/window.h"

namespace cf::devtools {

// The testers' panel as the window draws it: the draggable button, and when shown the fields and
// operations of the tool and the time scale slider.
class DebuggerPanel final : public render::DeveloperPanel {
public:
    DebuggerPanel(DebuggerTool& tool, TimeScale& timeScale);

    void Draw() override;
    void ToggleShown() override;
    bool NeedsFrames() const override { return button_.PanelShown() || button_.Dragging(); }

private:
    void DrawButton();
    void DrawPanel();
    void Shown();

    DebuggerTool& tool_;
    TimeScale& timeScale_;
    DebuggerButton button_;
    bool wasShown_ = false;
};

}  // namespace cf::devtools
