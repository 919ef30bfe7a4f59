#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The GA4 Measurement Protocol as the uploader speaks it: its naming rules and limits, and one
// queued analytics line as a protocol event.
namespace cf::online::measurement {

inline constexpr std::size_t kMaxEventsPerRequest = 25;
inline constexpr std::size_t kMaxBodyBytes = 130 * 1000;  // "less than 130 kB"
inline constexpr std::size_t kMaxNameLength = 40;
inline constexpr std::size_t kMaxValueLength = 100;
inline constexpr std::size_t kMaxParams = 25;
// How far back the collector takes an event's own time.
inline constexpr std::chrono::hours kMaxBackdate{72};

// An event name within the rules: letters, digits and underscores only (others become "_"),
// starting with a letter ("e_" put in front otherwise), at most 40 characters; names the service
// keeps for itself ("error", "first_open", "firebase_...") get "game_" in front.
std::string EventName(std::string_view name);
// A parameter name likewise; reserved prefixes ("_", "firebase_", "ga_", "google_", "gtag.") and
// the service's own parameters get "p_" in front.
std::string ParamName(std::string_view name);
// At most 100 characters, never cut inside a UTF-8 sequence.
std::string ParamValue(std::string_view value);

// One line of analytics.jsonl ({"event", "params", "screen", "time"}) as a protocol event with
// the session's parameters; nothing, with the reason in `why`, when it is not a usable line or is
// older than the collector accepts.
std::optional<nlohmann::json> EventFromLine(std::string_view line,
                                            std::chrono::system_clock::time_point now,
                                            const std::string& sessionId, std::string& why);

// "2025-03-14T08:00:00.000Z" to a time; nothing when it is not one.
std::optional<std::chrono::system_clock::time_point> ParseUtc(std::string_view text);

}  // namespace cf::online::measurement
