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

// Installs the run's preferences (in memory, or the data folder's file with --data-dir), sets the
// --pref values and puts the previous store back when the run ends.
class PreferencesScope {
public:
    explicit PreferencesScope(const RunOptions& options);
    ~PreferencesScope();
    PreferencesScope(const PreferencesScope&) = delete;
    PreferencesScope& operator=(const PreferencesScope&) = delete;

private:
    std::unique_ptr<prefs::Preferences> previous_;
};

// The script of --script (a file, or `in` for "-"); none without. Throws ScriptError.
std::vector<Command> ReadScript(const RunOptions& options, std::istream& in);
// The shipped configuration or --config's. Throws board::DataError.
std::shared_ptr<const board::GameConfiguration> ReadConfiguration(const RunOptions& options);
// The headless game's options common to both commands: configuration, adverts, the database of
// --data-dir. Serves the levels of --levels from here on.
play::HeadlessGameOptions HeadlessOptions(const RunOptions& options);
// Runs a command's `body` with the log on `err` and the level library fresh, reports a bad script
// or data file on `err` (status 1), and puts the data and level folders back after.
int RunReported(const RunOptions& options, std::ostream& err, const std::function<int()>& body);
// The script's source as error lines name it.
std::string ScriptSourceName(const RunOptions& options);

}  // namespace cf::sim
