#pragma once

#include <string_view>

namespace cf::tutorials {

// Stored flags of the tutorials (integers, absent = 0). A step's flag is kStepPrefix + its name.
struct TutorialKeys {
    static constexpr std::string_view StepPrefix = "tut_";
    // Non-zero switches every tutorial off (set by the developer panel).
    static constexpr std::string_view Enabled = "tut_enabled";
    static constexpr std::string_view FirstGame = "tut_firstGame";
    // The first-game step's name, as SetTutStatus takes it.
    static constexpr std::string_view FirstGameStep = "firstGame";
};

}  // namespace cf::tutorials
