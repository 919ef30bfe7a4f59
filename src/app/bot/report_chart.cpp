/*
 * Draws the level summaries as one SVG with two stacked panels that share a horizontal axis. The
 * width is split into equal slots, one per level in the order given, so a level's bar and its
 * moves-left mark line up. Values become heights measured up from each panel's bottom edge, and
 * the small helpers write the elements straight to the stream. SVG paints in document order, so
 * what is written later lies on top.
 */
#include "app/bot/report_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace cf::bot {
namespace {

// Sizes are in SVG user units. Both panels have the same height and width, and the left margin
// holds the axis labels.
constexpr double kLeft = 64.0;
constexpr double kRight = 24.0;
constexpr double kTop = 40.0;
constexpr double kPanelHeight = 220.0;
constexpr double kGap = 56.0;
constexpr double kPlotWidth = 1000.0;

std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The text is written without escaping, so callers must pass strings free of "<" and "&".
void Text(std::ostream& out, double x, double y, const std::string& text,
          const char* anchor = "middle", int size = 12) {
    out << "<text x=\"" << Num(x) << "\" y=\"" << Num(y) << "\" font-size=\"" << size
        << "\" text-anchor=\"" << anchor << "\">" << text << "</text>\n";
}

void Line(std::ostream& out, double x1, double y1, double x2, double y2, const char* stroke,
          double width = 1.0, const char* dash = nullptr) {
    out << "<line x1=\"" << Num(x1) << "\" y1=\"" << Num(y1) << "\" x2=\"" << Num(x2) << "\" y2=\""
        << Num(y2) << "\" stroke=\"" << stroke << "\" stroke-width=\"" << Num(width) << "\"";
    if (dash != nullptr) {
        out << " stroke-dasharray=\"" << dash << "\"";
    }
    out << "/>\n";
}

// Round steps for an axis up to `top`.
double Step(double top) {
    // Picks the smallest step that gives at most six intervals: for 17, a step of 2 would give 8.5
    // and a step of 5 gives 3.4, so 5 is used. Above 300 the step is 100.
    for (const double step : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0}) {
        if (top / step <= 6.0) {
            return step;
        }
    }
    return 100.0;
}

}  // namespace

void WriteWinRateChart(std::ostream& out, const std::vector<LevelSummary>& levels) {
    // Counting at least one level avoids a division by zero when the list is empty; the chart then
    // has its axes and no data.
    const double count = std::max<double>(1.0, static_cast<double>(levels.size()));
    const double slot = kPlotWidth / count;
    const double width = kLeft + kPlotWidth + kRight;
    const double height = kTop + 2 * kPanelHeight + kGap + 40.0;
    const double winBottom = kTop + kPanelHeight;
    const double movesTop = winBottom + kGap;
    const double movesBottom = movesTop + kPanelHeight;

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Num(width) << "\" height=\""
        << Num(height) << "\" viewBox=\"0 0 " << Num(width) << ' ' << Num(height)
        << "\" font-family=\"sans-serif\">\n";
    out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    Text(out, kLeft, 22, "Bot win rate per level", "start", 15);
    Text(out, kLeft, movesTop - 14, "Moves left by the wins: median, quartiles", "start", 15);

    // Win rate panel.
    for (int percent = 0; percent <= 100; percent += 20) {
        // SVG y grows downwards, so a value is subtracted from the bottom edge: 40 % lies 88 units
        // above 260, at y = 172.
        const double y = winBottom - kPanelHeight * percent / 100.0;
        Line(out, kLeft, y, kLeft + kPlotWidth, y, "#dddddd");
        Text(out, kLeft - 6, y + 4, std::to_string(percent) + " %", "end");
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double rate = levels[i].winRate;
        const double barHeight = kPanelHeight * rate;
        // The lowest colour band ends at 0.2, where the dashed line of the same colour is drawn.
        const char* fill = rate < 0.2 ? "#d9534f" : rate < 0.5 ? "#f0ad4e" : "#5b8fd6";
        // The bar fills the middle 80 % of its slot, leaving a tenth free on both sides.
        out << "<rect x=\"" << Num(kLeft + slot * static_cast<double>(i) + slot * 0.1) << "\" y=\""
            << Num(winBottom - barHeight) << "\" width=\"" << Num(slot * 0.8) << "\" height=\""
            << Num(barHeight) << "\" fill=\"" << fill << "\"><title>level " << levels[i].level
            << ": " << Num(100.0 * rate) << " %</title></rect>\n";
    }
    // The two dashed marks, at 90 % and 20 %, follow the bars so that tall bars do not hide them.
    Line(out, kLeft, winBottom - kPanelHeight * 0.9, kLeft + kPlotWidth,
         winBottom - kPanelHeight * 0.9, "#2e8b57", 1.2, "6 4");
    Line(out, kLeft, winBottom - kPanelHeight * 0.2, kLeft + kPlotWidth,
         winBottom - kPanelHeight * 0.2, "#d9534f", 1.2, "6 4");

    // Moves-left panel.
    double top = 1.0;
    // The scale follows the highest upper quartile. Starting from 1 keeps it above zero when no
    // win had moves left, since top is a divisor below.
    for (const LevelSummary& level : levels) {
        top = std::max(top, level.movesLeft.q3);
    }
    const double step = Step(top);
    // Rounding up to a whole step puts the last grid line on the panel's upper edge: 17 with step
    // 5 becomes 20, with lines at 0, 5, 10, 15 and 20.
    top = std::ceil(top / step) * step;
    for (double value = 0.0; value <= top + 1e-9; value += step) {
        const double y = movesBottom - kPanelHeight * value / top;
        Line(out, kLeft, y, kLeft + kPlotWidth, y, "#dddddd");
        Text(out, kLeft - 6, y + 4, std::to_string(static_cast<int>(value)), "end");
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelSummary& level = levels[i];
        // A level without wins has no quartiles to show, so its slot stays empty rather than
        // suggesting zero moves left.
        if (level.movesLeft.count == 0) {
            continue;
        }
        const double x = kLeft + slot * (static_cast<double>(i) + 0.5);
        const auto yOf = [&](double value) { return movesBottom - kPanelHeight * value / top; };
        // The quartile range is a thick vertical line, at least one unit wide so that it stays
        // visible with many levels. The median dot comes after it and lies on top.
        Line(out, x, yOf(level.movesLeft.q1), x, yOf(level.movesLeft.q3), "#9ab7e6",
             std::max(1.0, slot * 0.5));
        out << "<circle cx=\"" << Num(x) << "\" cy=\"" << Num(yOf(level.movesLeft.median))
            << "\" r=\"" << Num(std::clamp(slot * 0.35, 1.2, 4.0))
            << "\" fill=\"#1f4e9c\"><title>level " << level.level << ": median "
            << Num(level.movesLeft.median) << "</title></circle>\n";
    }

    // Level numbers under both panels.
    const int every = levels.size() > 50 ? 10 : levels.size() > 20 ? 5 : 1;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Up to 20 levels are all labelled, 21 to 50 at multiples of five, and more at multiples
        // of ten. The test uses the level's number, not its position, so a list starting at 11
        // still gets round labels.
        if (levels[i].level % every == 0 || levels.size() <= 20) {
            const double x = kLeft + slot * (static_cast<double>(i) + 0.5);
            Text(out, x, winBottom + 16, std::to_string(levels[i].level));
            Text(out, x, movesBottom + 16, std::to_string(levels[i].level));
        }
    }
    // The base lines come last, covering the light grid lines at zero and the feet of the bars.
    Line(out, kLeft, winBottom, kLeft + kPlotWidth, winBottom, "#444444");
    Line(out, kLeft, movesBottom, kLeft + kPlotWidth, movesBottom, "#444444");
    Text(out, kLeft + kPlotWidth / 2, height - 8, "level");
    out << "</svg>\n";
}

}  // namespace cf::bot
