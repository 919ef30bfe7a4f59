#pragma once

#include <nlohmann/json.hpp>

#include "platform/scene/object_id.h"

namespace cf::ui {
class BaseScreen;
}

// What drivers (the simulator, tests) read of the tutorial on the current screen.
namespace cf::village {

// The dump's "tutorial" field: null, or {"controller", "step", "text", "target"} of the step the
// current screen's controller shows.
nlohmann::ordered_json TutorialDumpField(const ui::BaseScreen& screen);

// The click target the current screen's tutorial shows; null when there is none.
scene::ObjectId ShownClickTarget(const ui::BaseScreen& screen);

// Whether `hit` (what a tap lands on) is the dimming of the current screen's tutorial: a tap
// there does nothing.
bool IsTutorialDimming(const ui::BaseScreen& screen, scene::ObjectId hit);

}  // namespace cf::village
