#include "online/analytics_event.h"

#include <time.h>

#include <cstdio>

namespace cf::online {

std::string UtcTimestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto whole = floor<seconds>(time);
    const auto millis = duration_cast<milliseconds>(time - whole).count();
    const std::time_t seconds = system_clock::to_time_t(whole);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];  // room for any int the format could be given
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

nlohmann::ordered_json EventJson(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [name, value] : event.params) {
        params[name] = value;
    }
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["params"] = std::move(params);
    line["screen"] =
        event.screen.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(event.screen);
    line["time"] = UtcTimestamp(event.time);
    return line;
}

std::string EventLine(const AnalyticsEvent& event) {
    // Replaced, not thrown on: a screen or powerup name is the game's own text, but a log line
    // must never be lost to a stray byte.
    return EventJson(event).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace cf::online
