#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <vector>

#include "app/bot/bot_play.h"
#include "app/bot/bot_report.h"

namespace cf::bot {

// Throws board::DataError when the file cannot be written.
void WriteReportFile(const std::filesystem::path& path,
                     const std::function<void(std::ostream&)>& write);

// levels.csv, plays.csv and win_rates.svg in `dir`, made if missing.
void WriteReport(const std::filesystem::path& dir, const std::vector<LevelSummary>& summaries,
                 const std::vector<PlayResult>& plays);

}  // namespace cf::bot
