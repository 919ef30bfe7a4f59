#include <iostream>
#include <string>
#include <vector>

#include "app/bot/bot_command.h"
#include "app/bot/bot_merge.h"
#include "app/cli/version.h"
#include "app/replay/replay_command.h"
#include "app/sim/app_command.h"
#include "app/sim/run_command.h"
#include "app/sim/validate_command.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--version") {
        std::cout << cf::cli::VersionLine("crumbfold-sim") << '\n';
        return 0;
    }
    if (!args.empty() && args[0] == "validate") {
        return cf::sim::ValidateCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "app") {
        return cf::sim::AppCommand({args.begin() + 1, args.end()}, std::cin, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "replay") {
        return cf::replay::ReplayCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "bot") {
        return cf::bot::BotCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    if (!args.empty() && args[0] == "bot-merge") {
        return cf::bot::BotMergeCommand({args.begin() + 1, args.end()}, std::cout, std::cerr);
    }
    return cf::sim::RunCommand(args, std::cin, std::cout, std::cerr);
}
