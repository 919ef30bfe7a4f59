#pragma once

#include <charconv>
#include <ostream>
#include <string>

#include "platform/log/log.h"

namespace cf::cli {

// Exit codes shared by the command-line tools.
inline constexpr int kBadData = 1;
inline constexpr int kBadUsage = 2;

// The whole text as a number: no sign games, no trailing characters.
template <class Int>
bool ParseWhole(const std::string& text, Int& out) {
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, out);
    return !text.empty() && ec == std::errc() && end == last;
}

// Log lines go to a command's error stream while it lasts.
class LogToStream {
public:
    explicit LogToStream(std::ostream& err)
        : previous_(
              log::SetSink([&err](log::Level, std::string_view line) { err << line << '\n'; })) {}
    ~LogToStream() { log::SetSink(previous_); }
    LogToStream(const LogToStream&) = delete;
    LogToStream& operator=(const LogToStream&) = delete;

private:
    log::Sink previous_;
};

}  // namespace cf::cli
