#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/log/log.h"

namespace cf::fuzz {

// Rejections are logged by design; a fuzzer printing each one would spend its time on output.
inline void QuietLog() {
    static const bool quiet = [] {
        cf::log::SetSink([](cf::log::Level, std::string_view) {});
        return true;
    }();
    (void)quiet;
}

// With CRUMBFOLD_FUZZ_OUTCOMES set, each input's outcome is counted and the totals printed when
// the process ends: how much of a replayed corpus was used and how much refused. Off while
// fuzzing, where it would only cost time.
inline void Outcome(bool used) {
    struct Totals {
        long used = 0;
        long refused = 0;
    };
    static Totals* totals = [] {
        if (std::getenv("CRUMBFOLD_FUZZ_OUTCOMES") == nullptr) {
            return static_cast<Totals*>(nullptr);
        }
        static Totals counted;
        std::atexit([] {
            std::fprintf(stderr, "outcomes: used %ld refused %ld\n", counted.used, counted.refused);
        });
        return &counted;
    }();
    if (totals != nullptr) {
        ++(used ? totals->used : totals->refused);
    }
}

// Keeps a result alive so the work that made it is not optimised away.
inline void Touch(std::string_view text) {
    volatile std::size_t sink = text.size();
    (void)sink;
}

}  // namespace cf::fuzz
