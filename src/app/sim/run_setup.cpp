#include "app/sim/run_setup.h"

#include <fstream>

#include "app/cli/command_support.h"
#include "board/asset_root.h"
#include "board/data_error.h"
#include "board/file_utils.h"
#include "platform/resources/paths.h"

namespace cf::sim {
namespace {

std::unique_ptr<prefs::Preferences> MakeStore(const RunOptions& options) {
    if (options.dataDir.empty()) {
        return std::make_unique<prefs::Preferences>();
    }
    resources::SetDataDirOverride(options.dataDir);
    return std::make_unique<prefs::Preferences>(resources::DataDir() / prefs::FileName);
}

}  // namespace

RunPreferences::RunPreferences(const RunOptions& options) : store_(MakeStore(options)) {
    for (const auto& [key, value] : options.prefs) {
        store_->SetInt(key, value);
    }
}

RunPreferences::~RunPreferences() {
    store_->Flush();
}

std::vector<Command> ReadScript(const RunOptions& options, std::istream& in) {
    if (options.script.empty()) {
        return {};
    }
    if (options.script == "-") {
        return ParseScript(in, "<stdin>");
    }
    std::ifstream file(options.script);
    if (!file) {
        throw ScriptError(options.script + ": cannot be read");
    }
    return ParseScript(file, options.script);
}

std::shared_ptr<const board::GameConfiguration> ReadConfiguration(const RunOptions& options) {
    if (options.configPath.empty()) {
        auto config = board::FileUtils::LoadGameConfiguration();
        if (!config) {
            throw board::DataError((board::AssetRoot() / "config/GameConfiguration.json").string(),
                                   "", "the shipped configuration cannot be used (see above)");
        }
        return config;
    }
    return std::make_shared<const board::GameConfiguration>(
        board::ReadGameConfigurationFile(options.configPath, options.configPath.string()));
}

play::HeadlessGameOptions HeadlessOptions(const RunOptions& options, prefs::Preferences& store) {
    if (!options.levelsDir.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(options.levelsDir, error)) {
            throw board::DataError(options.levelsDir.string(), "", "no such folder (--levels)");
        }
    }
    play::HeadlessGameOptions game;
    game.seed = options.seed;
    game.levels = board::FileUtils::NewLevelLibrary(options.levelsDir);
    game.prefs = &store;
    game.config = ReadConfiguration(options);
    game.ads = options.ads;
    if (!options.dataDir.empty()) {
        game.database = persistence::DatabaseLocation{
            resources::DataDir(), persistence::ShippedDatabasePath(resources::AssetRoot())};
    }
    return game;
}

int RunReported(const RunOptions& options, std::ostream& err, const std::function<int()>& body) {
    cli::LogToStream logging(err);
    board::FileUtils::Reset();
    int status = cli::kBadData;
    try {
        status = body();
    } catch (const ScriptError& error) {
        err << "crumbfold-sim: " << error.what() << '\n';
    } catch (const board::DataError& error) {
        err << "crumbfold-sim: " << error.what() << '\n';
    }
    if (!options.dataDir.empty()) {
        resources::SetDataDirOverride({});
    }
    return status;
}

std::string ScriptSourceName(const RunOptions& options) {
    return options.script == "-" ? "<stdin>" : options.script;
}

}  // namespace cf::sim
