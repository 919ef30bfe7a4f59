#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/level_data.h"
#include "online/local_ad_service.h"
#include "persistence/database_file.h"
#include "platform/prefs/preferences.h"
#include "play/game_screen.h"
#include "play/headless_game.h"

namespace cf::test {

struct PlayLevel {
    explicit PlayLevel(std::vector<std::string> board) : rows(std::move(board)) {}

    std::vector<std::string> rows;  // the board fixture's legend
    int number = 50;                // no tutorial, no first-time reports
    int moves = 5;
    int redGoal = 3;  // a CollectTiles goal of Color1; 0: none
    std::vector<board::LevelGoalData> extraGoals;
    int star1 = 50;
    int star2 = 80;
    int star3 = 100;
    int rewardCoins = 40;
    bool endGameAward = false;
    bool hammer = true;
    bool rollingPin = true;
    bool magicWand = false;
};

struct PlayOptions {
    // Stored before the level starts.
    std::vector<std::pair<std::string, std::int32_t>> prefs;
    online::LocalAdOutcome ads = online::LocalAdOutcome::Done;
    std::optional<persistence::DatabaseLocation> database;
    std::uint64_t seed = 1;
    render::ScreenSize screen{1080, 1920};
};

// A level of the board fixture's legend played through the game screen, headless, with the
// configuration of tests/data/rules (20 a chain tile, 5 extra moves, 5 lives). Installs an
// in-memory preferences store and seeds the random generator; the preferences outlive the game so
// a test can read what it stored after leaving.
class PlayFixture {
public:
    explicit PlayFixture(PlayLevel level, PlayOptions options = {});
    ~PlayFixture();
    PlayFixture(const PlayFixture&) = delete;
    PlayFixture& operator=(const PlayFixture&) = delete;

    // Starts (or, after Leave, starts again) the level; false when it did not get to play.
    bool Start();
    play::GameScreen& Screen();
    // Press on the first cell, one frame per following cell, release; then settle.
    void Swipe(const std::vector<std::pair<int, int>>& cells, bool settle = true);
    void Settle(double maxSeconds = 60.0);
    // Presses a named button of an open popup, or of the game screen for "GameScreen".
    void Press(std::string_view popup, std::string_view button);
    std::vector<std::string> Popups() { return game->OpenPopups(); }
    int Stored(std::string_view key) const { return store_.GetInt(key); }
    // The game's preferences.
    prefs::Preferences& Prefs() { return store_; }
    // The analytics events since the last call, as "name param=value".
    std::vector<std::string> TakeAnalytics();

private:
    prefs::Preferences store_;

public:
    std::unique_ptr<play::HeadlessGame> game;
    std::shared_ptr<board::LevelData> level;
};

board::LevelGoalData Goal(board::GoalType type, int amount);

}  // namespace cf::test
