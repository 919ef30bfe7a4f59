#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace cf::online {

// One analytics event as the game reported it.
struct AnalyticsEvent {
    std::string name;
    // In the order given; the game sends at most one.
    std::vector<std::pair<std::string, std::string>> params;
    // The current screen when it was sent; empty before the first screen name is set.
    std::string screen;
    std::chrono::system_clock::time_point time;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

// {"event":..., "params":{...}, "screen":... or null, "time":"2025-03-14T08:00:00.000Z"}
nlohmann::ordered_json EventJson(const AnalyticsEvent& event);
// The same on one line, without the newline.
std::string EventLine(const AnalyticsEvent& event);

// UTC, to the millisecond.
std::string UtcTimestamp(std::chrono::system_clock::time_point time);

}  // namespace cf::online
