#pragma once

#include "platform/tween/tween_engine.h"

namespace cf::devtools {

// Forces the game's time scale: applied when made and again every frame, so nothing else that
// sets the scale holds it.
class TimeScale {
public:
    explicit TimeScale(tween::TweenEngine& tweens, float timeScale = 1.0f);

    float timeScale = 1.0f;

    void Update();

private:
    tween::TweenEngine& tweens_;
};

}  // namespace cf::devtools
