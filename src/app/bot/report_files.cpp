#include "app/bot/report_files.h"

#include <fstream>

#include "app/bot/report_chart.h"
#include "board/data_error.h"

namespace cf::bot {

void WriteReportFile(const std::filesystem::path& path,
                     const std::function<void(std::ostream&)>& write) {
    std::ofstream file(path);
    write(file);
    file.close();
    if (!file) {
        throw board::DataError(path.string(), "", "cannot be written");
    }
}

void WriteReport(const std::filesystem::path& dir, const std::vector<LevelSummary>& summaries,
                 const std::vector<PlayResult>& plays) {
    std::filesystem::create_directories(dir);
    WriteReportFile(dir / "levels.csv",
                    [&](std::ostream& file) { WriteLevelsCsv(file, summaries); });
    WriteReportFile(dir / "plays.csv", [&](std::ostream& file) { WritePlaysCsv(file, plays); });
    WriteReportFile(dir / "win_rates.svg",
                    [&](std::ostream& file) { WriteWinRateChart(file, summaries); });
}

}  // namespace cf::bot
