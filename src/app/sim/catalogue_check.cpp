#include "app/sim/catalogue_check.h"

#include "app/sim/recipe_check.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

namespace cf::sim {

namespace {

constexpr int kTutorialLevel = 5;       // the Store tutorial runs with "next_level" 5
constexpr int kTutorialStarBudget = 4;  // four won levels at one star each

std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line);
    std::string cell;
    while (std::getline(stream, cell, ',')) {
        cells.push_back(cell);
    }
    return cells;
}

}  // namespace

std::vector<int> MedianStarCurve(const std::filesystem::path& levelsCsv) {
    std::ifstream file(levelsCsv);
    std::string line;
    if (!file || !std::getline(file, line)) {
        return {};
    }
    const std::vector<std::string> header = SplitCsv(line);
    std::array<std::size_t, 4> column{};
    for (std::size_t s = 0; s < column.size(); ++s) {
        const auto it = std::find(header.begin(), header.end(), "stars_" + std::to_string(s));
        if (it == header.end()) {
            return {};
        }
        column[s] = static_cast<std::size_t>(it - header.begin());
    }
    std::vector<int> curve{0};
    while (std::getline(file, line)) {
        const std::vector<std::string> cells = SplitCsv(line);
        std::array<int, 4> counts{};
        int plays = 0;
        for (std::size_t s = 0; s < counts.size(); ++s) {
            if (column[s] >= cells.size()) {
                return {};
            }
            counts[s] = std::stoi(cells[column[s]]);
            plays += counts[s];
        }
        int median = 0;
        for (int seen = 0; median < 3; ++median) {
            seen += counts[static_cast<std::size_t>(median)];
            if (2 * seen >= plays) {
                break;
            }
        }
        curve.push_back(curve.back() + median);
    }
    return curve;
}

std::vector<board::ContentProblem> CheckCatalogue(const std::filesystem::path& assetRoot,
                                                  const std::filesystem::path& levelsCsv,
                                                  std::ostream& out) {
    const std::string file(village::kCatalogueFile);
    village::CakeGameData data;
    try {
        data = village::ReadCakeGameData(assetRoot / file, file, village::KnownSprites(assetRoot));
    } catch (const board::DataError& error) {
        return {{error.File(), error.Field(), error.Reason()}};
    }
    std::vector<board::ContentProblem> problems = CheckRecipePacing(data, assetRoot, out);
    const auto& items = data.exteriorsData.Items;
    if (!items.empty()) {
        if (items[0].Price > kTutorialStarBudget) {
            problems.push_back({file, "exteriorsData.Items[0].Price",
                                "is " + std::to_string(items[0].Price) +
                                    "; the Store tutorial places it with as few as " +
                                    std::to_string(kTutorialStarBudget) + " stars"});
        }
        if (items[0].Level >= kTutorialLevel) {
            problems.push_back({file, "exteriorsData.Items[0].Level",
                                "is " + std::to_string(items[0].Level) +
                                    "; the Store tutorial offers it at next level " +
                                    std::to_string(kTutorialLevel)});
        }
    }

    const std::vector<int> stars = MedianStarCurve(levelsCsv);
    if (stars.empty()) {
        out << "catalogue: no bot figures at " << levelsCsv.string() << "; no price curve\n";
        return problems;
    }
    int total = 0;
    for (const auto& item : items) {
        total += item.Price;
    }
    out << "catalogue: " << items.size() << " decorations, " << total
        << " stars in all; stars earned winning every level with the median stars:\n"
        << "  level  stars earned  cost of what is on sale\n";
    for (const int level : {5, 10, 20, 30, 50, 75, 100, 150, 200}) {
        if (level >= static_cast<int>(stars.size())) {
            break;
        }
        int onSale = 0;
        for (const auto& item : items) {
            // On sale once "next_level" (level + 1 after winning `level`) is above its Level.
            onSale += item.Level <= level ? item.Price : 0;
        }
        out << "  " << std::setw(5) << level << "  " << std::setw(12)
            << stars[static_cast<std::size_t>(level)] << "  " << std::setw(23) << onSale << '\n';
    }
    return problems;
}

}  // namespace cf::sim
