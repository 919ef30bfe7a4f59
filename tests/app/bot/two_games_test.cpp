// Two games in one process, on one thread, stepped move by move in turn: each plays on its own
// preferences, generator and sound player, so each ends exactly as it does when played alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/bot/bot_strategy.h"
#include "app/bot/game_table.h"
#include "app/bot/session_table.h"
#include "online/firebase_manager.h"
#include "platform/audio/sound_player.h"
#include "platform/prefs/preferences.h"
#include "support/board_fixture.h"
#include "systems/session_board.h"

namespace cf::bot {
namespace {

using board::ColorTileType;

// Every cell a random colour entry, so the colour order the game draws (and stores) and every
// refill depend on the game's seed.
std::shared_ptr<board::LevelData> RandomLevel() {
    auto level = std::make_shared<board::LevelData>(test::ParseLevel(
        {"?1 ?1 ?2 ?2 ?3", "?1 ?3 ?3 ?2 ?3", "?4 ?4 ?1 ?1 ?3", "?2 ?4 ?4 ?1 ?2", "?2 ?2 ?3 ?3 ?2"},
        {ColorTileType::Color1, ColorTileType::Color2, ColorTileType::Color3,
         ColorTileType::Color4}));
    level->Number = 901;
    level->Moves = 6;
    level->Goals = {{.Type = board::GoalType::CollectTiles,
                     .ColorTileType = ColorTileType::Color1,
                     .Amount = 200}};
    level->Star1Score = 100;
    level->Star2Score = 200;
    level->Star3Score = 100'000;
    return level;
}

// What a game leaves behind: every stored key ("key=value" lines), every sound request, the
// moves it made and its score.
struct GameResult {
    std::string stored;
    std::vector<audio::SoundRequest> sounds;
    std::vector<std::vector<int>> moves;
    int score = 0;
};

// "key=value" lines of every stored key but `skipped`.
std::string Stored(const prefs::Preferences& store, std::string_view skipped) {
    std::string text;
    for (const prefs::Entry& entry : store.Keys()) {
        if (entry.key == skipped) {
            continue;
        }
        text += entry.key + "=";
        std::visit(
            [&text](const auto& value) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>) {
                    text += value;
                } else {
                    text += std::to_string(value);
                }
            },
            entry.value);
        text += "\n";
    }
    return text;
}

// One game on a table: its own services, its own strategy, played a move at a time.
template <typename Table>
struct Game {
    Game(std::uint64_t seed, bool soundOn, std::string_view skippedKey)
        : skipped(skippedKey),
          table(test::TestConfiguration(), RandomLevel(), seed),
          strategy(seed) {
        Prefs().SetInt(audio::SoundPlayer::SoundEnabledKey, soundOn ? 1 : 0);
        started = table.Start();
    }

    prefs::Preferences& Prefs();
    const std::vector<audio::SoundRequest>& Sounds();

    // False once the game is over or has no move.
    bool Step() {
        if (!started || table.Outcome() != PlayOutcome::Playing) {
            return false;
        }
        const std::optional<BotAction> action = strategy.Choose(table.Look());
        if (!action || !table.Play(*action)) {
            return false;
        }
        outcome.moves.push_back(action->cells);
        return true;
    }

    GameResult Finish() {
        outcome.stored = Stored(Prefs(), skipped);
        outcome.sounds = Sounds();
        outcome.score = table.Score();
        return outcome;
    }

    std::string_view skipped;  // a key left out of the comparison
    Table table;
    BotStrategy strategy;
    bool started = false;
    GameResult outcome;
};

template <>
prefs::Preferences& Game<SessionTable>::Prefs() {
    return table.Session().Services().prefs;
}
template <>
const std::vector<audio::SoundRequest>& Game<SessionTable>::Sounds() {
    return table.Session().Sounds().Requests();
}
template <>
prefs::Preferences& Game<GameTable>::Prefs() {
    return table.Game().Services().prefs;
}
template <>
const std::vector<audio::SoundRequest>& Game<GameTable>::Sounds() {
    return table.Game().Sounds().Requests();
}

template <typename Table>
GameResult Alone(std::uint64_t seed, bool soundOn, std::string_view skipped) {
    Game<Table> game(seed, soundOn, skipped);
    while (game.Step()) {
    }
    return game.Finish();
}

template <typename Table>
void ExpectTwoGamesKeepApart(std::string_view skipped = {}) {
    const GameResult aloneA = Alone<Table>(11, false, skipped);
    const GameResult aloneB = Alone<Table>(12, true, skipped);
    // The two differ, or their being equal would show nothing.
    ASSERT_NE(aloneA.moves, aloneB.moves);
    ASSERT_FALSE(aloneA.sounds.empty());
    ASSERT_FALSE(aloneB.sounds.empty());

    Game<Table> a(11, false, skipped);
    Game<Table> b(12, true, skipped);
    ASSERT_TRUE(a.started && b.started);
    bool aPlays = true;
    bool bPlays = true;
    while (aPlays || bPlays) {
        aPlays = aPlays && a.Step();
        bPlays = bPlays && b.Step();
    }
    const GameResult pairA = a.Finish();
    const GameResult pairB = b.Finish();
    EXPECT_EQ(pairA.moves, aloneA.moves);
    EXPECT_EQ(pairA.score, aloneA.score);
    EXPECT_EQ(pairA.stored, aloneA.stored);
    EXPECT_TRUE(pairA.sounds == aloneA.sounds) << "A's sounds differ from its lone run";
    EXPECT_EQ(pairB.moves, aloneB.moves);
    EXPECT_EQ(pairB.score, aloneB.score);
    EXPECT_EQ(pairB.stored, aloneB.stored);
    EXPECT_TRUE(pairB.sounds == aloneB.sounds) << "B's sounds differ from its lone run";
    // A's switch is off, B's on: each sink marks its plays by its own game's switch.
    for (const audio::SoundRequest& request : pairA.sounds) {
        EXPECT_FALSE(request.audible) << request.name;
    }
    EXPECT_TRUE(std::ranges::any_of(pairB.sounds, &audio::SoundRequest::audible));
    EXPECT_EQ(a.Prefs().GetInt(audio::SoundPlayer::SoundEnabledKey), 0);
    EXPECT_EQ(b.Prefs().GetInt(audio::SoundPlayer::SoundEnabledKey), 1);
}

TEST(TwoGames, BoardSessionsSteppedInTurnOnOneThreadEachPlayAsAlone) {
    ExpectTwoGamesKeepApart<SessionTable>();
}

// The analytics manager is still registered per thread (FirebaseManager), so the second game on a
// thread reports to the first game's manager, which stores its first-screen mark in the first
// game's preferences; that key is left out. Everything else the headless games keep apart.
TEST(TwoGames, HeadlessGamesSteppedInTurnOnOneThreadEachPlayAsAlone) {
    ExpectTwoGamesKeepApart<GameTable>(online::FirebaseManager::FirstHomeScreenKey);
}

}  // namespace
}  // namespace cf::bot
