#pragma once

#include <string_view>

// Fault injection for the kill test (scripts/kill-test.sh): every durable step (a file sync, a
// rename, a database write or commit) passes a crash point first. With CRUMBFOLD_KILL_AT=<n> in
// the environment the process kills itself (SIGKILL, no clean-up) at the n-th point; with
// CRUMBFOLD_TRACE_CRASH_POINTS set each point is written to stderr ("crash point 3: rename
// prefs.json"), so the test knows how many there are. Without either it costs one branch.
namespace cf::crash {

void Point(std::string_view what);

}  // namespace cf::crash
