#pragma once

#include <optional>

#include "platform/render/window.h"

namespace cf::app {

// The desktop's version of an app going to the background and back: minimised or without focus
// is hidden, so the game's pause rules (a life held while a level is left open, the Facebook
// sign-in's pause while the player is in the browser) apply as on a phone.
class AppVisibility {
public:
    // The change these events make, once: true shown again, false hidden; nothing otherwise.
    std::optional<bool> Update(const render::WindowEvents& events);
    bool Shown() const { return shown_; }

private:
    bool background_ = false;
    bool focused_ = true;
    bool shown_ = true;
};

}  // namespace cf::app
