#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace cf::sim {

// `crumbfold-sim validate [--assets <dir>]`: checks every level, the configuration and the
// introduction levels' highlighted cells. Prints one line per problem to `err` and a summary to
// `out`; returns 0 when everything is sound, 1 when a problem was found, 2 for a bad command line.
int ValidateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cf::sim
