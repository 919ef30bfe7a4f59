#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace cf::sim {

// The simulator's front door: `args` are the words after the program name ("run", "--level",
// "12", ...). Output (one JSON line per dump) goes to `out`, problems and log lines to `err`; a
// script given as "-" is read from `in`. Returns the exit status: 0, 1 for a bad level,
// configuration, script or preference, 2 for a bad command line.
int RunCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace cf::sim
