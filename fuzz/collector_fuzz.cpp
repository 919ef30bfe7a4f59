// The analytics queue as the uploader reads it back: each line of analytics.jsonl becomes a
// collector event or is skipped with a reason. Whatever is made must fit the collector's limits.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "online/measurement_protocol.h"

namespace {

// Characters, not bytes: the collector counts a UTF-8 sequence as one.
std::size_t Characters(const std::string& text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

void Check(bool ok, const char* what, const std::string& event) {
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", what, event.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cf::fuzz::QuietLog();
    namespace m = cf::online::measurement;
    // A fixed "now", 2025-03-14T08:00:00Z, so a run replays exactly.
    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1741939200));
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        std::string why;
        const auto event = m::EventFromLine(line, now, "1741939200", why);
        cf::fuzz::Outcome(event.has_value());
        if (!event) {
            Check(!why.empty(), "skipped without a reason", std::string(line));
            continue;
        }
        const std::string shown =
            event->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        const std::string name = (*event)["name"].get<std::string>();
        Check(!name.empty() && name.size() <= m::kMaxNameLength, "event name", shown);
        Check((*event)["params"].size() <= m::kMaxParams, "parameter count", shown);
        for (const auto& [key, value] : (*event)["params"].items()) {
            Check(key.size() <= m::kMaxNameLength, "parameter name", shown);
            Check(!value.is_string() || Characters(value.get<std::string>()) <= m::kMaxValueLength,
                  "parameter value", shown);
        }
    }
    return 0;
}
