// crumbfold-levelgen: writes assets/levels/1.json .. 200.json from the authored levels in
// authored/ and the seeded generator, checks every level, and prints the ingredient table.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "app/sim/level_variety.h"
#include "board/data_error.h"
#include "board/game_configuration.h"
#include "board/gameplay_constants.h"
#include "board/level_data.h"
#include "board/level_validation.h"
#include "finish.h"
#include "generate.h"
#include "ingredients.h"
#include "level_json.h"
#include "level_text.h"

namespace fs = std::filesystem;
using namespace cf;
using namespace cf::levelgen;

namespace {

// Upper end of the level range throughout: `--print`, the kept list and both loops in `Run` run
// from 1 to this number inclusive.
constexpr int kMaxLevel = board::GameplayConstants::MaxLevel;
// Attempts at a generated level before giving up; a draft that fails a check is redrawn.
constexpr int kAttempts = 60;

// The level nearest in look among the others so far, for the near-duplicate check.
const board::LevelData* NearestLevel(const board::LevelData& level,
                                     const std::map<int, board::LevelData>& others,
                                     double& difference) {
    const board::LevelData* nearest = nullptr;
    difference = 1.0;
    for (const auto& [n, other] : others) {
        const double d = sim::CellDifference(level, other);
        if (n != level.Number && d < difference) {
            difference = d;
            nearest = &other;
        }
    }
    return nearest;
}

// The path defaults come from macros set at build time, so a run without arguments reads the
// source tree and writes into it. `print` uses 0 for "off"; `ParseOptions` admits only 1 to
// `kMaxLevel`, which is why `Run` can simply test for a positive number.
struct Options {
    fs::path assets = CRUMBFOLD_SOURCE_ASSETS;
    fs::path authored = fs::path(LEVELGEN_SOURCE_DIR) / "authored";
    fs::path kept = fs::path(LEVELGEN_SOURCE_DIR) / "kept.txt";
    std::uint64_t seed = 1;
    bool dryRun = false;
    bool verbose = false;
    // Prints this level in the authored text form instead of writing anything.
    int print = 0;
};

void Usage(std::FILE* to) {
    std::fputs(
        "usage: crumbfold-levelgen [--assets DIR] [--authored DIR] [--kept FILE] [--seed N]\n"
        "                          [--dry-run] [--verbose] [--print N]\n"
        "  --assets DIR    reads DIR/config/GameConfiguration.json, writes DIR/levels/\n"
        "  --authored DIR  hand-made levels as <n>.txt (default: tools/levelgen/authored)\n"
        "  --kept FILE     levels whose JSON is left as it is (default: tools/levelgen/kept.txt)\n"
        "  --seed N        generator seed (default 1)\n"
        "  --dry-run       build and check everything, write nothing\n"
        "  --verbose       one line per level\n"
        "  --print N       print level N in the authored text form, write nothing\n",
        to);
}

// Returns false once it has printed what is wrong, and `main` turns that into exit code 2. An
// option given twice keeps its last value. `--help` does not return at all: it exits with 0 from
// inside the loop.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Captures `i` by reference and moves it on, so the loop's own `++i` then steps past the
        // value. The next argument is taken whatever it looks like: `--seed --dry-run` hands
        // "--dry-run" to the seed parser, which rejects it. `arg` still views the option name
        // afterwards, so the comparisons below keep working.
        const auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "crumbfold-levelgen: %s needs a value\n", argv[i]);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--assets" || arg == "--authored" || arg == "--kept" || arg == "--seed" ||
            arg == "--print") {
            const char* text = value();
            if (text == nullptr) {
                return false;
            }
            if (arg == "--assets") {
                options.assets = text;
            } else if (arg == "--authored") {
                options.authored = text;
            } else if (arg == "--kept") {
                options.kept = text;
            } else if (arg == "--print") {
                options.print = std::atoi(text);
                // `atoi` gives 0 for text that does not start with a number, so the lower bound
                // also turns away words.
                if (options.print < 1 || options.print > kMaxLevel) {
                    std::fprintf(stderr, "crumbfold-levelgen: --print takes a level from 1 to %d\n",
                                 kMaxLevel);
                    return false;
                }
            } else {
                char* end = nullptr;
                options.seed = std::strtoull(text, &end, 10);
                // `end == text` means no digits were read, as with an empty value; a character
                // left at `end` means trailing text, as in "7x".
                if (end == text || *end != '\0') {
                    std::fprintf(stderr, "crumbfold-levelgen: --seed '%s' is not a number\n", text);
                    return false;
                }
            }
        } else if (arg == "--dry-run") {
            options.dryRun = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--help") {
            Usage(stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "crumbfold-levelgen: unknown option '%s'\n", argv[i]);
            Usage(stderr);
            return false;
        }
    }
    return true;
}

// "12", "40-45"; '#' starts a comment.
std::set<int> ReadKept(const fs::path& path) {
    std::set<int> kept;
    // A path that cannot be opened gives an empty set, because the first `getline` already fails.
    // No level is then treated as kept.
    std::ifstream in(path);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts comment and blank lines too, so the number in an error matches the line in an
        // editor.
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            int first = 0;
            int last = 0;
            char dash = 0;
            std::istringstream range(word);
            // The word must be used up completely. "12" reads 12 and hits the end, so it is
            // single. "40-45" stops at the dash, so the second test carries on from there with '-'
            // and 45. For "x" the first read fails, the stream stays failed and both tests are
            // false.
            const bool single = static_cast<bool>(range >> first) && range.peek() == EOF;
            const bool pair = !single && static_cast<bool>(range >> dash >> last) && dash == '-' &&
                              range.peek() == EOF;
            if (single) {
                last = first;
            }
            // A single number has `last` equal to `first` by now, so one set of bounds serves both
            // forms. "45-40" fails on `first > last`, and "0" on the lower bound.
            if (!(single || pair) || first < 1 || last > kMaxLevel || first > last) {
                throw board::DataError(path.string(), "line " + std::to_string(number),
                                       "'" + word + "' is not a level or range from 1 to " +
                                           std::to_string(kMaxLevel));
            }
            for (int n = first; n <= last; ++n) {
                kept.insert(n);
            }
        }
    }
    return kept;
}

void PrintProblems(const std::vector<board::ContentProblem>& problems) {
    for (const board::ContentProblem& problem : problems) {
        std::fprintf(stderr, "  %s\n", problem.ToString().c_str());
    }
}

int Run(const Options& options) {
    const std::string configFile = "config/GameConfiguration.json";
    const board::GameConfiguration config =
        board::ReadGameConfigurationFile(options.assets / configFile, configFile);
    const ScoreTuning tuning{config.DefaultTileScore, config.SuperTileScore,
                             config.EndGameBoosterScore};
    const std::set<int> kept = ReadKept(options.kept);
    const fs::path levelsDir = options.assets / "levels";

    std::map<int, LevelDraft> authored;
    std::map<int, board::LevelData> levels;
    std::map<int, std::vector<IngredientGoal>> fixedIngredients;
    for (int n = 1; n <= kMaxLevel; ++n) {
        const fs::path text = options.authored / (std::to_string(n) + ".txt");
        if (kept.contains(n)) {
            const std::string file = "levels/" + std::to_string(n) + ".json";
            levels[n] = board::ReadLevelFile(levelsDir / (std::to_string(n) + ".json"), file);
            fixedIngredients[n] = IngredientGoalsOf(levels[n]);
        } else if (fs::exists(text)) {
            const LevelDraft draft =
                ReadLevelTextFile(text, "authored/" + std::to_string(n) + ".txt", n);
            std::vector<IngredientGoal> goals;
            for (const auto& goal : draft.goals) {
                if (goal.Type == board::GoalType::CollectCollectibles) {
                    goals.push_back({goal.CollectibleType, goal.Amount});
                }
            }
            fixedIngredients[n] = goals;
            authored.emplace(n, draft);
        }
    }
    const auto schedule = ScheduleIngredients(fixedIngredients, options.seed);
    // An authored or kept ingredient level that strays from the plan is allowed; say so.
    for (const auto& [n, goals] : fixedIngredients) {
        const auto planned = schedule.find(n);
        if (planned == schedule.end()) {
            continue;
        }
        const auto text = [](const std::vector<IngredientGoal>& list) {
            std::string out;
            for (const IngredientGoal& goal : list) {
                out += " " + std::string(board::EnumName(goal.type)) + " " +
                       std::to_string(goal.amount);
            }
            return out.empty() ? std::string(" nothing") : out;
        };
        if (text(goals) != text(planned->second)) {
            std::printf("note: level %d asks for%s; the plan has%s there\n", n, text(goals).c_str(),
                        text(planned->second).c_str());
        }
    }

    bool failed = false;
    for (int n = 1; n <= kMaxLevel; ++n) {
        if (kept.contains(n)) {
            if (options.verbose) {
                std::printf("%3d kept\n", n);
            }
            continue;
        }
        const std::string file = "levels/" + std::to_string(n) + ".json";
        if (const auto it = authored.find(n); it != authored.end()) {
            Rng rng(StreamSeed(options.seed, n, 0));
            board::LevelData level = FinishLevel(it->second, tuning, rng);
            const auto problems = board::ValidateLevel(level, it->second.source);
            if (!problems.empty()) {
                std::fprintf(stderr, "crumbfold-levelgen: %s has problems:\n",
                             it->second.source.c_str());
                PrintProblems(problems);
                failed = true;
            }
            if (options.verbose) {
                std::printf("%3d authored, %d moves\n", n, level.Moves);
            }
            levels[n] = std::move(level);
            continue;
        }
        const auto ingredients =
            schedule.contains(n) ? schedule.at(n) : std::vector<IngredientGoal>{};
        std::vector<board::ContentProblem> problems;
        bool done = false;
        for (int attempt = 0; attempt < kAttempts && !done; ++attempt) {
            Rng rng(StreamSeed(options.seed, n, attempt + 1));
            std::string summary;
            const LevelDraft draft = GenerateLevel(n, ingredients, rng, attempt, summary);
            board::LevelData level = FinishLevel(draft, tuning, rng);
            problems = board::ValidateLevel(level, file);
            double difference = 1.0;
            const board::LevelData* nearest = NearestLevel(level, levels, difference);
            if (problems.empty() && difference < sim::kNearDuplicateShare) {
                problems.push_back({file, "Tiles",
                                    "looks like level " + std::to_string(nearest->Number) +
                                        " (cells differ in under 10 %)"});
            }
            if (problems.empty()) {
                if (options.verbose) {
                    std::printf("%3d %s, %d moves (attempt %d)\n", n, summary.c_str(), level.Moves,
                                attempt + 1);
                }
                levels[n] = std::move(level);
                done = true;
            }
        }
        if (!done) {
            std::fprintf(stderr, "crumbfold-levelgen: level %d failed its checks %d times; last:\n",
                         n, kAttempts);
            PrintProblems(problems);
            failed = true;
        }
    }
    if (failed) {
        return 1;
    }

    if (options.print > 0) {
        std::fputs(LevelText(levels.at(options.print)).c_str(), stdout);
        return 0;
    }
    std::vector<board::LevelData> all;
    for (const auto& [n, level] : levels) {
        all.push_back(level);
    }
    std::fputs(IngredientTable(all).c_str(), stdout);
    if (options.dryRun) {
        return 0;
    }

    fs::create_directories(levelsDir);
    for (const auto& [n, level] : levels) {
        if (kept.contains(n)) {
            continue;
        }
        std::ofstream out(levelsDir / (std::to_string(n) + ".json"), std::ios::trunc);
        out << LevelJson(level);
        if (!out) {
            std::fprintf(stderr, "crumbfold-levelgen: cannot write level %d under %s\n", n,
                         levelsDir.string().c_str());
            return 1;
        }
    }
    // Read back through the game's own loader, as the simulator's validate does.
    const auto problems = board::ValidateGameContent(options.assets);
    if (!problems.empty()) {
        std::fprintf(stderr, "crumbfold-levelgen: the written content has problems:\n");
        PrintProblems(problems);
        return 1;
    }
    std::printf("Wrote %zu levels to %s (%zu kept as they were); all content checks pass.\n",
                levels.size() - kept.size(), levelsDir.string().c_str(), kept.size());
    return 0;
}

}  // namespace

// Exit codes are 2 for a bad command line, 1 for bad data, failed checks or a file system error,
// and 0 otherwise.
int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    try {
        return Run(options);
    } catch (const board::DataError& error) {
        std::fprintf(stderr, "crumbfold-levelgen: %s\n", error.what());
        return 1;
    } catch (const fs::filesystem_error& error) {
        std::fprintf(stderr, "crumbfold-levelgen: %s\n", error.what());
        return 1;
    }
}
