#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

#include "economy/clock.h"
#include "platform/input/pointer.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "platform/render/geometry.h"

// A recorded play of one level: the starting point the game screen was made from, then each
// frame's step and input. One JSON line for the start, then one compact line per frame that
// carries only what changed since the frame before.
namespace cf::replay {

inline constexpr std::string_view kFormatName = "crumbfold-replay";
inline constexpr int kFormatVersion = 1;
// Beside a replay, the board as the window left it.
inline constexpr std::string_view kFinalSuffix = ".final.json";

// A bad replay file, as "<file>:<line>: <field>: <reason>".
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the game screen starts from.
struct ReplayStart {
    int levelNumber = 1;
    // The level file's text, so the replay needs no level files.
    std::string levelJson;
    std::vector<prefs::Entry> prefs;
    random::GeneratorState random;
    render::ScreenSize screen;
    // The wall clock the lives read, and its zone.
    economy::LocalTime clock{};
    std::chrono::seconds utcOffset{};
};

enum class AppEvent {
    Pause,   // the window went to the background or lost focus
    Resume,  // and came back
    Back,    // Esc: the screen's back action
    Panel,   // the testers' panel changed stored progress: the play cannot be followed further
};

struct ReplayFrame {
    float dt = 0.0f;
    // The state in game pixels, as the engine held it for the frame.
    input::PointerState pointer;
    render::ScreenSize screen;
    // The wall clock, from the start's, as last sampled (each new second).
    economy::Ticks clock{};
    // Delivered before the frame, in order.
    std::vector<AppEvent> events;
};

struct Replay {
    ReplayStart start;
    std::vector<ReplayFrame> frames;
};

// Writes a replay as it is played. Lines are written as they come, so a game that dies mid-level
// leaves every frame but the buffered last few.
class ReplayWriter {
public:
    // False (logged) when the file cannot be created.
    bool Open(const std::filesystem::path& path, const ReplayStart& start);
    void Append(const ReplayFrame& frame);
    void Close();
    bool IsOpen() const { return out_.is_open(); }
    int Frames() const { return frames_; }

private:
    std::ofstream out_;
    ReplayFrame previous_;
    int frames_ = 0;
};

// Reads and validates a replay; `source` names it in errors. Throws ReplayError.
Replay ReadReplay(std::istream& in, const std::string& source);
Replay ReadReplayFile(const std::filesystem::path& path);

}  // namespace cf::replay
