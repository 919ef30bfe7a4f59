/*
 * Sends each line to one process-wide sink, or to stderr when none is set. One mutex guards both
 * writing and swapping the sink. Capture installs itself as the sink and puts the earlier one back
 * when destroyed, so nested captures must end in reverse order.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <mutex>

namespace cf::log {
namespace {

std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Sink& CurrentSink() {
    static Sink sink;
    return sink;
}

void Write(Level level, std::string_view line) {
    // Held while the sink runs, so a sink must not log or call SetSink itself.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, line);
        return;
    }
    std::fprintf(stderr, "%s%.*s\n", level == Level::Error ? "error: " : "",
                 static_cast<int>(line.size()), line.data());
}

}  // namespace

void Info(std::string_view line) { Write(Level::Info, line); }
void Error(std::string_view line) { Write(Level::Error, line); }

Sink SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

Capture::Capture() {
    previous_ = SetSink([this](Level level, std::string_view line) {
        if (level == Level::Error) {
            ++errors_;
            text_ += "error: ";
        }
        text_.append(line);
        text_ += '\n';
    });
}

Capture::~Capture() { SetSink(std::move(previous_)); }

}  // namespace cf::log
