#include "app/bot/bot_run.h"

#include <string>

#include "app/bot/bot_shard.h"
#include "app/bot/bot_workers.h"
#include "board/asset_root.h"
#include "board/data_error.h"
#include "board/file_utils.h"

namespace cf::bot {

LevelSet LoadLevelSet(int firstLevel, int lastLevel) {
    LevelSet levels;
    levels.config = board::FileUtils::LoadGameConfiguration();
    if (!levels.config) {
        throw board::DataError((board::AssetRoot() / "config/GameConfiguration.json").string(), "",
                               "the configuration cannot be used (see above)");
    }
    const std::shared_ptr<board::LevelLibrary> library = board::FileUtils::NewLevelLibrary();
    for (int number = firstLevel; number <= lastLevel; ++number) {
        auto level = board::FileUtils::LoadLevel(*library, number);
        if (!level) {
            throw board::DataError(
                (board::AssetRoot() / "levels" / (std::to_string(number) + ".json")).string(), "",
                "no such level, or it cannot be used (see above)");
        }
        levels.records[number] = std::move(level);
    }
    return levels;
}

std::vector<PlayResult> PlayLevels(const LevelSet& levels, const BotOptions& options,
                                   const PlayOptions& play) {
    struct Job {
        const board::LevelData* level;
        int play;
    };
    std::vector<Job> jobs;
    int pair = 0;
    for (const auto& [number, record] : levels.records) {
        for (int i = 0; i < options.plays; ++i) {
            if (InShard(options.shard, pair++)) {
                jobs.push_back({record.get(), i});
            }
        }
    }
    return RunPlays(static_cast<int>(jobs.size()), options.jobs, [&](int i) {
        const Job& job = jobs[static_cast<std::size_t>(i)];
        return PlayLevel(levels.config, *job.level, job.play, play);
    });
}

}  // namespace cf::bot
