#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cf::tween {

// Easing curves map progress in [0, 1] to eased progress; every curve gives exactly 0 at 0 and
// 1 at 1 (Back and Elastic overshoot in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

float Evaluate(Ease ease, float t);

// The one name table: data files, logs and the simulator all go through it.
std::string_view EaseName(Ease ease);
std::optional<Ease> FindEase(std::string_view name);
// Comma-separated list of every name, for error messages.
std::string EaseNames();

// For names from data: an unknown name is logged with `context` (such as "levels/12.json: ease")
// and the list of known names, and Linear is used instead.
Ease EaseFromName(std::string_view name, std::string_view context);

}  // namespace cf::tween
