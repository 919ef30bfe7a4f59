#include "app/replay/replay_file.h"

#include <cmath>
#include <set>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"

namespace cf::replay {
namespace {

using Json = nlohmann::json;

// A frame step longer than this is no frame the window loop makes.
constexpr double kMaxFrameSeconds = 10.0;

constexpr std::string_view EventName(AppEvent event) {
    switch (event) {
        case AppEvent::Pause:
            return "pause";
        case AppEvent::Resume:
            return "resume";
        case AppEvent::Back:
            return "back";
        case AppEvent::Panel:
            return "panel";
    }
    return "?";
}

bool SamePointer(const input::PointerState& a, const input::PointerState& b) {
    return a.wentDown == b.wentDown && a.held == b.held && a.wentUp == b.wentUp && a.x == b.x &&
           a.y == b.y && a.wheel == b.wheel;
}

bool SameSize(render::ScreenSize a, render::ScreenSize b) {
    return a.width == b.width && a.height == b.height;
}

class LineReader {
public:
    LineReader(std::string source, int line) : source_(std::move(source)), line_(line) {}

    [[noreturn]] void Fail(std::string_view field, std::string_view reason) const {
        std::string message = source_ + ":" + std::to_string(line_) + ": ";
        if (!field.empty()) {
            message += std::string(field) + ": ";
        }
        throw ReplayError(message + std::string(reason));
    }

    Json Parse(const std::string& text) const {
        Json json = Json::parse(text, nullptr, false);
        if (json.is_discarded()) {
            Fail("", "not JSON");
        }
        if (!json.is_object()) {
            Fail("", "not a JSON object");
        }
        return json;
    }

    void OnlyKeys(const Json& json, const std::set<std::string, std::less<>>& known) const {
        for (const auto& [key, value] : json.items()) {
            if (!known.contains(key)) {
                Fail(key, "unknown field");
            }
        }
    }

    const Json& Required(const Json& json, std::string_view key) const {
        const auto it = json.find(key);
        if (it == json.end()) {
            Fail(key, "missing");
        }
        return *it;
    }

    std::int64_t Integer(const Json& value, std::string_view field, std::int64_t low,
                         std::int64_t high) const {
        if (!value.is_number_integer()) {
            Fail(field, "must be an integer");
        }
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            Fail(field, "is out of range");
        }
        const auto number = value.get<std::int64_t>();
        if (number < low || number > high) {
            Fail(field, "must be in [" + std::to_string(low) + ", " + std::to_string(high) +
                            "], not " + std::to_string(number));
        }
        return number;
    }

    std::uint64_t Unsigned(const Json& value, std::string_view field) const {
        if (!value.is_number_unsigned() &&
            !(value.is_number_integer() && value.get<std::int64_t>() >= 0)) {
            Fail(field, "must be an unsigned integer");
        }
        return value.get<std::uint64_t>();
    }

    float Number(const Json& value, std::string_view field) const {
        if (!value.is_number()) {
            Fail(field, "must be a number");
        }
        const double number = value.get<double>();
        if (!std::isfinite(number)) {
            Fail(field, "must be finite");
        }
        return static_cast<float>(number);
    }

    const Json& Array(const Json& value, std::string_view field, std::size_t size) const {
        if (!value.is_array() || value.size() != size) {
            Fail(field, "must be an array of " + std::to_string(size));
        }
        return value;
    }

    render::ScreenSize Size(const Json& value, std::string_view field) const {
        const Json& pair = Array(value, field, 2);
        return {static_cast<int>(Integer(pair[0], field, 1, 100000)),
                static_cast<int>(Integer(pair[1], field, 1, 100000))};
    }

private:
    std::string source_;
    int line_;
};

Json PrefJson(const prefs::Entry& entry) {
    Json value;
    std::visit([&](const auto& stored) { value = stored; }, entry.value);
    return Json::array({entry.key, std::string(prefs::ValueTypeName(prefs::TypeOf(entry.value))),
                        std::move(value)});
}

prefs::Entry ReadPref(const LineReader& at, const Json& item) {
    if (!item.is_array() || item.size() != 3 || !item[0].is_string() || !item[1].is_string()) {
        at.Fail("prefs", "each entry must be [key, \"int\"|\"float\"|\"string\", value]");
    }
    const std::string key = item[0].get<std::string>();
    const std::string type = item[1].get<std::string>();
    const std::string field = "prefs." + key;
    if (type == "int") {
        return {key, static_cast<std::int32_t>(at.Integer(item[2], field, INT32_MIN, INT32_MAX))};
    }
    if (type == "float") {
        return {key, at.Number(item[2], field)};
    }
    if (type == "string") {
        if (!item[2].is_string()) {
            at.Fail(field, "must be a string");
        }
        return {key, item[2].get<std::string>()};
    }
    at.Fail(field, "unknown type \"" + type + "\"");
}

ReplayStart ReadStart(const LineReader& at, const Json& json) {
    at.OnlyKeys(json, {"format", "version", "level", "levelFile", "screen", "clock", "utcOffset",
                       "random", "prefs"});
    const Json& format = at.Required(json, "format");
    if (format != kFormatName) {
        at.Fail("format", "must be \"" + std::string(kFormatName) + "\"");
    }
    const std::int64_t version = at.Integer(at.Required(json, "version"), "version", 0, INT32_MAX);
    if (version != kFormatVersion) {
        at.Fail("version", "is " + std::to_string(version) + "; this build reads version " +
                               std::to_string(kFormatVersion));
    }
    ReplayStart start;
    start.levelNumber =
        static_cast<int>(at.Integer(at.Required(json, "level"), "level", 1, INT32_MAX));
    const Json& level = at.Required(json, "levelFile");
    if (!level.is_object()) {
        at.Fail("levelFile", "must be the level's JSON object");
    }
    start.levelJson = level.dump();
    start.screen = at.Size(at.Required(json, "screen"), "screen");
    start.clock = economy::LocalTime(
        economy::Ticks(at.Integer(at.Required(json, "clock"), "clock", INT64_MIN, INT64_MAX)));
    start.utcOffset = std::chrono::seconds(
        at.Integer(at.Required(json, "utcOffset"), "utcOffset", -86400, 86400));
    const Json& random = at.Array(at.Required(json, "random"), "random", 2);
    start.random = {at.Unsigned(random[0], "random"), at.Unsigned(random[1], "random")};
    if ((start.random.increment & 1u) == 0) {
        at.Fail("random", "the increment must be odd");
    }
    const Json& stored = at.Required(json, "prefs");
    if (!stored.is_array()) {
        at.Fail("prefs", "must be an array");
    }
    std::set<std::string, std::less<>> keys;
    for (const Json& item : stored) {
        prefs::Entry entry = ReadPref(at, item);
        if (!keys.insert(entry.key).second) {
            at.Fail("prefs." + entry.key, "appears twice");
        }
        start.prefs.push_back(std::move(entry));
    }
    return start;
}

void ReadFrame(const LineReader& at, const Json& json, ReplayFrame& frame) {
    at.OnlyKeys(json, {"dt", "p", "s", "c", "e"});
    frame.dt = at.Number(at.Required(json, "dt"), "dt");
    if (frame.dt <= 0.0f || frame.dt > kMaxFrameSeconds) {
        at.Fail("dt", "must be in (0, " + std::to_string(kMaxFrameSeconds) + "] seconds");
    }
    frame.events.clear();
    if (const auto it = json.find("p"); it != json.end()) {
        const Json& p = at.Array(*it, "p", 6);
        frame.pointer.wentDown = at.Integer(p[0], "p", 0, 1) != 0;
        frame.pointer.held = at.Integer(p[1], "p", 0, 1) != 0;
        frame.pointer.wentUp = at.Integer(p[2], "p", 0, 1) != 0;
        frame.pointer.x = at.Number(p[3], "p");
        frame.pointer.y = at.Number(p[4], "p");
        frame.pointer.wheel = at.Number(p[5], "p");
    }
    if (const auto it = json.find("s"); it != json.end()) {
        frame.screen = at.Size(*it, "s");
    }
    if (const auto it = json.find("c"); it != json.end()) {
        frame.clock = economy::Ticks(at.Integer(*it, "c", INT64_MIN, INT64_MAX));
    }
    if (const auto it = json.find("e"); it != json.end()) {
        if (!it->is_array() || it->empty()) {
            at.Fail("e", "must be a non-empty array of event names");
        }
        for (const Json& name : *it) {
            bool known = false;
            for (const AppEvent event :
                 {AppEvent::Pause, AppEvent::Resume, AppEvent::Back, AppEvent::Panel}) {
                if (name == EventName(event)) {
                    frame.events.push_back(event);
                    known = true;
                }
            }
            if (!known) {
                at.Fail("e",
                        "unknown event " + name.dump() + " (known: pause, resume, back, panel)");
            }
        }
    }
}

}  // namespace

bool ReplayWriter::Open(const std::filesystem::path& path, const ReplayStart& start) {
    Close();
    Json level = Json::parse(start.levelJson, nullptr, false);
    if (level.is_discarded() || !level.is_object()) {
        log::Error("replay " + path.string() +
                   ": the level's text is no JSON object; not recorded");
        return false;
    }
    out_.open(path, std::ios::trunc);
    if (!out_) {
        log::Error("cannot write the replay " + path.string());
        return false;
    }
    Json prefsJson = Json::array();
    for (const prefs::Entry& entry : start.prefs) {
        prefsJson.push_back(PrefJson(entry));
    }
    nlohmann::ordered_json header;
    header["format"] = kFormatName;
    header["version"] = kFormatVersion;
    header["level"] = start.levelNumber;
    header["levelFile"] = std::move(level);
    header["screen"] = {start.screen.width, start.screen.height};
    header["clock"] = start.clock.time_since_epoch().count();
    header["utcOffset"] = start.utcOffset.count();
    header["random"] = {start.random.state, start.random.increment};
    header["prefs"] = std::move(prefsJson);
    out_ << header.dump() << '\n';
    previous_ = ReplayFrame{};
    previous_.screen = start.screen;
    frames_ = 0;
    return true;
}

void ReplayWriter::Append(const ReplayFrame& frame) {
    if (!out_) {
        return;
    }
    nlohmann::ordered_json line;
    line["dt"] = frame.dt;
    if (!SamePointer(frame.pointer, previous_.pointer)) {
        const input::PointerState& p = frame.pointer;
        line["p"] = {p.wentDown ? 1 : 0, p.held ? 1 : 0, p.wentUp ? 1 : 0, p.x, p.y, p.wheel};
    }
    if (!SameSize(frame.screen, previous_.screen)) {
        line["s"] = {frame.screen.width, frame.screen.height};
    }
    if (frame.clock != previous_.clock) {
        line["c"] = frame.clock.count();
    }
    if (!frame.events.empty()) {
        nlohmann::ordered_json events = nlohmann::ordered_json::array();
        for (const AppEvent event : frame.events) {
            events.push_back(EventName(event));
        }
        line["e"] = std::move(events);
    }
    out_ << line.dump() << '\n';
    previous_ = frame;
    ++frames_;
}

void ReplayWriter::Close() {
    if (out_.is_open()) {
        out_.close();
    }
}

Replay ReadReplay(std::istream& in, const std::string& source) {
    Replay replay;
    std::string text;
    int line = 0;
    ReplayFrame frame;
    while (std::getline(in, text)) {
        ++line;
        const LineReader at(source, line);
        if (line == 1) {
            replay.start = ReadStart(at, at.Parse(text));
            frame.screen = replay.start.screen;
            continue;
        }
        if (text.empty()) {
            at.Fail("", "empty line");
        }
        ReadFrame(at, at.Parse(text), frame);
        replay.frames.push_back(frame);
    }
    if (line == 0) {
        LineReader(source, 1).Fail("", "empty file: no start line");
    }
    return replay;
}

Replay ReadReplayFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw ReplayError(path.string() + ": cannot be read");
    }
    return ReadReplay(in, path.string());
}

}  // namespace cf::replay
