#pragma once

#include <chrono>
#include <string>

namespace cf::economy {

// What the lives widget shows while a life is on its way: the minutes part and the seconds part
// of the remaining time, two digits each ("05:09" for 1 h 5 min 9 s; whole hours are not shown).
std::string CountdownText(std::chrono::seconds remaining);

// What it shows when lives are full.
inline constexpr const char* kLivesFullText = "Full";

}  // namespace cf::economy
