#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>

#include "app/bot/chain_finder.h"
#include "app/bot/play_table.h"
#include "board/game_configuration.h"
#include "board/level_data.h"

namespace cf::bot {

struct PlayResult {
    int level = 0;
    int play = 0;
    bool won = false;
    // The board stopped settling, or offered no move while the level was still on.
    bool stalled = false;
    int moves = 0;  // the moves the level started with
    int movesUsed = 0;
    int movesLeft = 0;
    int score = 0;
    int stars = 0;
    int powerupsUsed = 0;
};

struct PlayOptions {
    std::uint64_t seed = 1;
    bool usePowerups = false;
    // Replaces the level's Moves (measuring how many moves a win takes).
    std::optional<int> moves;
    ChainSearchLimits search;
    // One line per move, flushed as it is written.
    std::ostream* trace = nullptr;
};

// The seed of one play: every level and play has its own, whatever the order they run in.
std::uint64_t PlaySeed(std::uint64_t seed, int level, int play);

// Plays the level on `table` until it is won or lost.
PlayResult PlayToEnd(PlayTable& table, std::uint64_t seed, const PlayOptions& options);

// One play of `level` from a fresh start: a game of its own with in-memory preferences (so the
// colour order is drawn anew) and a generator seeded from the play's seed.
PlayResult PlayLevel(std::shared_ptr<const board::GameConfiguration> config,
                     const board::LevelData& level, int play, const PlayOptions& options);

}  // namespace cf::bot
