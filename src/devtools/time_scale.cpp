#include "devtools/time_scale.h"

namespace cf::devtools {

TimeScale::TimeScale(tween::TweenEngine& tweens, float scale) : timeScale(scale), tweens_(tweens) {
    Update();
}

void TimeScale::Update() {
    tweens_.SetTimeScale(timeScale);
}

}  // namespace cf::devtools
