#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace cf::sim {

// `crumbfold-sim app ...`: the whole game from a cold start on the home screen, as the window
// runs it, driven by a script. `args` follow the word "app". Exit status as RunCommand's.
int AppCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace cf::sim
