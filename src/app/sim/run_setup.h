#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

#include "app/sim/run_options.h"
#include "app/sim/sim_script.h"
#include "board/game_configuration.h"
#include "persistence/database_file.h"
#include "platform/prefs/preferences.h"
#include "play/headless_game.h"

// What `run` and `app` set up alike before the game starts.
namespace cf::sim {

// The run's preferences (in memory, or the data folder's file with --data-dir) with the --pref
// values set; saved when the run ends. The game and the back end both get this store.
class RunPreferences {
public:
    explicit RunPreferences(const RunOptions& options);
    ~RunPreferences();
    RunPreferences(const RunPreferences&) = delete;
    RunPreferences& operator=(const RunPreferences&) = delete;

    prefs::Preferences& Store() { return *store_; }

private:
    std::unique_ptr<prefs::Preferences> store_;
};

// The script of --script (a file, or `in` for "-"); none without. Throws ScriptError.
std::vector<Command> ReadScript(const RunOptions& options, std::istream& in);
// The shipped configuration or --config's. Throws board::DataError.
std::shared_ptr<const board::GameConfiguration> ReadConfiguration(const RunOptions& options);
// The headless game's options common to both commands: configuration, adverts, the database of
// --data-dir. Serves the levels of --levels from here on.
play::HeadlessGameOptions HeadlessOptions(const RunOptions& options, prefs::Preferences& store);
// Runs a command's `body` with the log on `err` and the level library fresh, reports a bad script
// or data file on `err` (status 1), and puts the data and level folders back after.
int RunReported(const RunOptions& options, std::ostream& err, const std::function<int()>& body);
// The script's source as error lines name it.
std::string ScriptSourceName(const RunOptions& options);

}  // namespace cf::sim
