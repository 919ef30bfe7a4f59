#include "platform/prefs/crash_point.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

namespace cf::crash {
namespace {

struct Settings {
    long killAt = 0;  // 0: never
    bool trace = false;
};

const Settings& Read() {
    static const Settings settings = [] {
        Settings read;
        if (const char* text = std::getenv("CRUMBFOLD_KILL_AT"); text != nullptr) {
            std::from_chars(text, text + std::strlen(text), read.killAt);
        }
        read.trace = std::getenv("CRUMBFOLD_TRACE_CRASH_POINTS") != nullptr;
        return read;
    }();
    return settings;
}

}  // namespace

void Point(std::string_view what) {
    const Settings& settings = Read();
    if (settings.killAt <= 0 && !settings.trace) {
        return;
    }
    static std::atomic<long> passed{0};
    const long number = ++passed;
    if (settings.trace || number == settings.killAt) {
        const std::string line = "crash point " + std::to_string(number) + ": " +
                                 std::string(what) + (number == settings.killAt ? " (kill)" : "") +
                                 "\n";
        // Straight to the descriptor: nothing buffered is lost to the kill.
        [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line.data(), line.size());
    }
    if (number == settings.killAt) {
        ::kill(::getpid(), SIGKILL);
    }
}

}  // namespace cf::crash
