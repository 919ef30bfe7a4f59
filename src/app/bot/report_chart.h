#pragma once

#include <ostream>
#include <vector>

#include "app/bot/bot_report.h"

namespace cf::bot {

// An SVG picture of the levels in order: win rate as bars (with the 20 % and 90 % marks), and
// below it the moves left by the wins, median with the quartiles.
void WriteWinRateChart(std::ostream& out, const std::vector<LevelSummary>& levels);

}  // namespace cf::bot
