#include "app/game/app_visibility.h"

namespace cf::app {

std::optional<bool> AppVisibility::Update(const render::WindowEvents& events) {
    if (events.wentToBackground) {
        background_ = true;
    }
    if (events.cameToForeground) {
        background_ = false;
    }
    if (events.focusLost) {
        focused_ = false;
    }
    if (events.focusGained) {
        focused_ = true;
    }
    const bool shown = !background_ && focused_;
    if (shown == shown_) {
        return std::nullopt;
    }
    shown_ = shown;
    return shown;
}

}  // namespace cf::app
