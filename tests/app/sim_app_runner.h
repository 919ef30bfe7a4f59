#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/app_command.h"

namespace cf::sim::testing {

struct SimAppOutput {
    int status = 0;
    std::vector<nlohmann::json> lines;  // one per dump
    std::string out;                    // the same, as printed (for failure messages)
    std::string err;
};

// crumbfold-sim app in-process on the test rules with `script` as its standard input, `args`
// before the script's.
inline SimAppOutput RunSimApp(const std::string& script, std::vector<std::string> args) {
    args.insert(args.end(),
                {"--config", std::string(CRUMBFOLD_TEST_DATA) + "/rules/GameConfiguration.json",
                 "--script", "-"});
    std::istringstream in(script);
    std::ostringstream out;
    std::ostringstream err;
    SimAppOutput run;
    run.status = AppCommand(args, in, out, err);
    run.out = out.str();
    run.err = err.str();
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(nlohmann::json::parse(line));
    }
    return run;
}

}  // namespace cf::sim::testing
