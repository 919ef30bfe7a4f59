#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/bot/bot_options.h"
#include "app/bot/bot_play.h"
#include "board/game_configuration.h"
#include "board/level_data.h"

namespace cf::bot {

// The configuration and the records of the levels a run plays.
struct LevelSet {
    std::shared_ptr<const board::GameConfiguration> config;
    std::map<int, std::shared_ptr<board::LevelData>> records;
};

// From the asset folder. Throws board::DataError naming the file that cannot be used.
LevelSet LoadLevelSet(int firstLevel, int lastLevel);

// options.plays plays of every level (those of options.shard alone, if given), over options.jobs
// workers, in level then play order.
std::vector<PlayResult> PlayLevels(const LevelSet& levels, const BotOptions& options,
                                   const PlayOptions& play);

}  // namespace cf::bot
