/*
 * Checks the game content under one asset directory and turns the findings into text and an exit
 * code. The default directory is looked up first, and an argument may replace it before validation
 * runs.
 */
#include "app/sim/validate_command.h"

#include "board/asset_root.h"
#include "board/level_validation.h"

namespace cf::sim {

int ValidateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path root = board::AssetRoot();
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A trailing "--assets" without a directory fails this test and ends in the usage message;
        // if the option is repeated, the last directory counts.
        if (args[i] == "--assets" && i + 1 < args.size()) {
            root = args[++i];
        } else {
            err << "crumbfold-sim validate: unexpected '" << args[i]
                << "'\nusage: crumbfold-sim validate [--assets <dir>]\n";
            return 2;
        }
    }
    const std::vector<board::ContentProblem> problems = board::ValidateGameContent(root);
    for (const board::ContentProblem& problem : problems) {
        err << problem.ToString() << '\n';
    }
    out << (problems.empty() ? "validate: all levels and the configuration are sound"
                             : "validate: " + std::to_string(problems.size()) + " problem" +
                                   (problems.size() == 1 ? "" : "s"))
        << " (" << root.string() << ")\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace cf::sim
