#include "app/game/game_options.h"

#include <charconv>

namespace cf::app {
namespace {

// The whole text must be consumed: "12x" stops at the x and throws, as do empty text and a number
// too large for the type.
template <class Number>
Number ParseNumber(const std::string& option, const std::string& text) {
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw GameUsageError(option + ": '" + text + "' is not a number");
    }
    return value;
}

bool IsDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

GameOptions ParseGameOptions(const std::vector<std::string>& args) {
    GameOptions options;
    bool screenshotTimeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw GameUsageError(option + " needs a value");
            }
            return args[++i];
        };
        if (option == "--level") {
            const std::string& level = value();
            if (IsDigits(level)) {
                options.levelNumber = ParseNumber<int>(option, level);
                if (*options.levelNumber < 1) {
                    throw GameUsageError("--level: levels start at 1");
                }
            } else {
                options.levelPath = level;
            }
        } else if (option == "--seed") {
            options.seed = ParseNumber<std::uint64_t>(option, value());
        } else if (option == "--data-dir") {
            options.dataDir = value();
        } else if (option == "--levels") {
            options.levelsDir = value();
            if (options.levelsDir.empty()) {
                throw GameUsageError("--levels needs a folder");
            }
        } else if (option == "--screenshot") {
            options.screenshot = value();
        } else if (option == "--after") {
            options.screenshotAfter = ParseNumber<double>(option, value());
            if (options.screenshotAfter < 0.0) {
                throw GameUsageError("--after: seconds cannot be negative");
            }
            screenshotTimeGiven = true;
        } else if (option == "--state-file") {
            options.stateFile = value();
        } else if (option == "--size") {
            const std::string& size = value();
            const auto x = size.find('x');
            if (x == std::string::npos) {
                throw GameUsageError("--size: '" + size + "' is not <width>x<height>");
            }
            options.width = ParseNumber<int>(option, size.substr(0, x));
            options.height = ParseNumber<int>(option, size.substr(x + 1));
            options.sizeGiven = true;
            if (options.width < 64 || options.height < 64) {
                throw GameUsageError("--size: a window needs at least 64 x 64 points");
            }
        } else if (option == "--stats") {
            options.stats = true;
        } else if (option == "--developer") {
            options.developer = true;
        } else {
            throw GameUsageError("unknown option '" + option + "'");
        }
    }
    if (screenshotTimeGiven && options.screenshot.empty()) {
        throw GameUsageError("--after needs --screenshot");
    }
    return options;
}

}  // namespace cf::app
