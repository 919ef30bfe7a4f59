#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cf::bot {

// `crumbfold-sim bot ...`: `args` are the words after "bot". Prints one line per level to `out`,
// problems and log lines to `err`. Returns 0, 1 for a level, configuration or report that cannot
// be used, 2 for a bad command line.
int BotCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cf::bot
