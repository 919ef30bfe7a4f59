#include "online/measurement_protocol.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "online/answer_json.h"

namespace cf::online::measurement {
namespace {

bool Letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

std::string Clean(std::string_view name, const char* prefixWhenNeeded) {
    std::string out;
    for (const char c : name) {
        out.push_back(Letter(c) || Digit(c) || c == '_' ? c : '_');
    }
    if (out.empty() || !Letter(out.front())) {
        out = prefixWhenNeeded + out;
    }
    return out;
}

std::string Limit(std::string name) {
    if (name.size() > kMaxNameLength) {
        name.resize(kMaxNameLength);
    }
    return name;
}

bool StartsWithReserved(std::string_view name) {
    static constexpr std::array<std::string_view, 5> kPrefixes = {"_", "firebase_", "ga_",
                                                                  "google_", "gtag."};
    return std::any_of(kPrefixes.begin(), kPrefixes.end(),
                       [&](std::string_view prefix) { return name.starts_with(prefix); });
}

}  // namespace

std::string EventName(std::string_view name) {
    static constexpr std::array<std::string_view, 22> kReserved = {"ad_activeview",
                                                                   "ad_click",
                                                                   "ad_exposure",
                                                                   "ad_impression",
                                                                   "ad_query",
                                                                   "ad_reward",
                                                                   "adunit_exposure",
                                                                   "app_clear_data",
                                                                   "app_exception",
                                                                   "app_install",
                                                                   "app_remove",
                                                                   "app_store_refund",
                                                                   "app_update",
                                                                   "app_upgrade",
                                                                   "error",
                                                                   "first_open",
                                                                   "first_visit",
                                                                   "in_app_purchase",
                                                                   "notification_dismiss",
                                                                   "session_start",
                                                                   "user_engagement",
                                                                   "page_view"};
    const bool reserved = StartsWithReserved(name) ||
                          std::find(kReserved.begin(), kReserved.end(), name) != kReserved.end();
    return Limit(reserved ? "game_" + Clean(name, "") : Clean(name, "e_"));
}

std::string ParamName(std::string_view name) {
    static constexpr std::array<std::string_view, 4> kOwn = {"engagement_time_msec", "gclid",
                                                             "session_id", "session_number"};
    const bool reserved =
        StartsWithReserved(name) || std::find(kOwn.begin(), kOwn.end(), name) != kOwn.end();
    return Limit(reserved ? "p_" + Clean(name, "") : Clean(name, "p_"));
}

std::string ParamValue(std::string_view value) {
    // Characters, not bytes: count the sequences' lead bytes.
    std::size_t chars = 0;
    std::size_t end = 0;
    while (end < value.size()) {
        if (chars == kMaxValueLength) {
            break;
        }
        std::size_t next = end + 1;
        while (next < value.size() && (static_cast<unsigned char>(value[next]) & 0xC0) == 0x80) {
            ++next;
        }
        end = next;
        ++chars;
    }
    return std::string(value.substr(0, end));
}

std::optional<std::chrono::system_clock::time_point> ParseUtc(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
    const std::string copy(text);
    char zone = 0;
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d.%3d%c", &year, &month, &day, &hour,
                    &minute, &second, &millis, &zone) != 8 ||
        zone != 'Z') {
        return std::nullopt;
    }
    // Each field within its calendar range, and years the clock's nanoseconds can hold (up to
    // 2262): a year like 8884 used to overflow the conversion.
    const bool inRange = year >= 1970 && year <= 2200 && month >= 1 && month <= 12 && day >= 1 &&
                         day <= 31 && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
                         second >= 0 && second <= 60 && millis >= 0 && millis <= 999;
    if (!inRange) {
        return std::nullopt;
    }
    std::tm utc{};
    utc.tm_year = year - 1900;
    utc.tm_mon = month - 1;
    utc.tm_mday = day;
    utc.tm_hour = hour;
    utc.tm_min = minute;
    utc.tm_sec = second;
    const std::time_t seconds = timegm(&utc);
    return std::chrono::system_clock::from_time_t(seconds) + std::chrono::milliseconds(millis);
}

std::optional<nlohmann::json> EventFromLine(std::string_view line,
                                            std::chrono::system_clock::time_point now,
                                            const std::string& sessionId, std::string& why) {
    const nlohmann::json queued = ParseAnswer(line);
    if (!queued.is_object() || !queued.contains("event") || !queued["event"].is_string()) {
        why = "not an analytics line";
        return std::nullopt;
    }
    const auto time = queued.contains("time") && queued["time"].is_string()
                          ? ParseUtc(queued["time"].get<std::string>())
                          : std::nullopt;
    if (!time) {
        why = "no time";
        return std::nullopt;
    }
    if (now - *time > kMaxBackdate) {
        why = "older than the collector accepts (72 h)";
        return std::nullopt;
    }
    nlohmann::json params = nlohmann::json::object();
    if (queued.contains("params") && queued["params"].is_object()) {
        for (const auto& [name, value] : queued["params"].items()) {
            if (params.size() + 3 >= kMaxParams) {
                break;
            }
            params[ParamName(name)] =
                ParamValue(value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    if (queued.contains("screen") && queued["screen"].is_string()) {
        params["screen"] = ParamValue(queued["screen"].get<std::string>());
    }
    // What the service asks of protocol senders so that events count as a session's.
    params["session_id"] = sessionId;
    params["engagement_time_msec"] = 1;
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(time->time_since_epoch()).count();
    return nlohmann::json{{"name", EventName(queued["event"].get<std::string>())},
                          {"params", std::move(params)},
                          {"timestamp_micros", micros}};
}

}  // namespace cf::online::measurement
