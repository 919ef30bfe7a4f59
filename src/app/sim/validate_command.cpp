#include "app/sim/validate_command.h"

#include "app/sim/catalogue_check.h"

#include "app/sim/level_variety.h"
#include "board/asset_root.h"
#include "board/data_error.h"
#include "board/gameplay_constants.h"
#include "board/level_validation.h"

namespace cf::sim {
namespace {

// The levels that read at all; a file that does not is among the problems already.
std::vector<board::LevelData> ReadableLevels(const std::filesystem::path& root) {
    std::vector<board::LevelData> levels;
    for (int n = 1; n <= board::GameplayConstants::MaxLevel; ++n) {
        const std::string file = "levels/" + std::to_string(n) + ".json";
        try {
            levels.push_back(board::ReadLevelFile(root / file, file));
        } catch (const board::DataError&) {
            continue;
        }
    }
    return levels;
}

}  // namespace

int ValidateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path root = board::AssetRoot();
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--assets" && i + 1 < args.size()) {
            root = args[++i];
        } else {
            err << "crumbfold-sim validate: unexpected '" << args[i]
                << "'\nusage: crumbfold-sim validate [--assets <dir>]\n";
            return 2;
        }
    }
    std::vector<board::ContentProblem> problems = board::ValidateGameContent(root);
    for (board::ContentProblem& problem :
         CheckCatalogue(root, root.parent_path() / "docs" / "balance" / "levels.csv", out)) {
        problems.push_back(std::move(problem));
    }
    for (const board::ContentProblem& problem : problems) {
        err << problem.ToString() << '\n';
    }
    // Alike levels are worth a look, not a failure: the first levels teach with plain boards.
    out << FormatVariety(SurveyVariety(ReadableLevels(root)));
    out << (problems.empty()
                ? "validate: all levels, the configuration and the village catalogue are sound"
                : "validate: " + std::to_string(problems.size()) + " problem" +
                      (problems.size() == 1 ? "" : "s"))
        << " (" << root.string() << ")\n";
    return problems.empty() ? 0 : 1;
}

}  // namespace cf::sim
