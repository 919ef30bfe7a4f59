#include "app/replay/replay_recorder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <sstream>
#include <vector>

#include "app/replay/board_state.h"
#include "online/playfab_controller.h"
#include "platform/log/log.h"
#include "play/game_assembly.h"
#include "play/game_screen.h"
#include "ui/ui_shell.h"

namespace cf::replay {
namespace {

constexpr std::string_view kExtension = ".replay";

std::int64_t WholeSecond(economy::LocalTime time) {
    return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
}

}  // namespace

ReplayRecorder::ReplayRecorder(std::filesystem::path folder, std::size_t kept)
    : folder_(std::move(folder)), kept_(std::max<std::size_t>(kept, 1)) {}

ReplayRecorder::~ReplayRecorder() {
    Close();
}

std::filesystem::path ReplayRecorder::NewPath(int level) const {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    char name[96];
    std::snprintf(name, sizeof name, "%s-%03d-level%d", stamp, static_cast<int>(millis), level);
    std::filesystem::path path = folder_ / (std::string(name) + std::string(kExtension));
    for (int extra = 2; std::filesystem::exists(path); ++extra) {
        path =
            folder_ / (std::string(name) + "-" + std::to_string(extra) + std::string(kExtension));
    }
    return path;
}

void ReplayRecorder::Start(ReplayStart start) {
    Close();
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        log::Error("cannot create the replay folder " + folder_.string() + ": " + error.message() +
                   "; this play is not recorded");
        return;
    }
    path_ = NewPath(start.levelNumber);
    if (!writer_.Open(path_, start)) {
        return;  // logged
    }
    start_ = std::move(start);
    screen_ = nullptr;
    lastState_.reset();
    // What came before the screen was made in this frame went to the screen before it.
    pending_.events.clear();
    clock_ = {};
    clockSecond_ = WholeSecond(start_.clock);
}

void ReplayRecorder::Event(AppEvent event) {
    pending_.events.push_back(event);
}

void ReplayRecorder::Capture(play::GameAssembly& game) {
    play::GameScreen* current = game.Screen();
    if (screen_ == nullptr) {
        screen_ = current;
    }
    if (current != nullptr && current == screen_) {
        if (std::optional<std::string> state = BoardState(*current)) {
            lastState_ = std::move(state);
        }
    }
}

void ReplayRecorder::BeginFrame(play::GameAssembly& game, float dt, economy::LocalTime now) {
    pending_.dt = dt;
    pending_.pointer = game.Engine().pointer;
    pending_.screen = game.Engine().camera.screen;
    pendingNow_ = now;
    if (!IsRecording()) {
        return;
    }
    if (screen_ == nullptr) {
        screen_ = game.Screen();
    }
    // A screen goes only at the load a change of screen asks for: while one runs, the board
    // after the frame before may be the last the screen has. Taking it every frame would cost
    // more than the frame.
    if (game.Shell().Transitions().IsRunning()) {
        Capture(game);
    }
}

void ReplayRecorder::BeforePanelChange(play::GameAssembly& game) {
    if (IsRecording()) {
        Capture(game);
    }
    Event(AppEvent::Panel);
}

void ReplayRecorder::EndFrame(play::GameAssembly& game) {
    if (!IsRecording()) {
        pending_.events.clear();
        return;
    }
    if (screen_ == nullptr) {
        screen_ = game.Screen();
    }
    if (screen_ == nullptr || game.Screen() != screen_) {
        // Gone in this frame: the recording ends with the frame before.
        Close();
        pending_.events.clear();
        return;
    }
    // The clock is sampled once a second: the lives read whole seconds.
    if (const std::int64_t second = WholeSecond(pendingNow_); second != clockSecond_) {
        clockSecond_ = second;
        clock_ = pendingNow_ - start_.clock;
    }
    pending_.clock = clock_;
    writer_.Append(pending_);
    pending_.events.clear();
}

void ReplayRecorder::Finish(play::GameAssembly& game) {
    if (IsRecording()) {
        Capture(game);
    }
    Close();
}

void ReplayRecorder::Close() {
    if (!IsRecording()) {
        return;
    }
    writer_.Close();
    screen_ = nullptr;
    std::filesystem::path final = path_;
    final += std::string(kFinalSuffix);
    std::ofstream out(final, std::ios::trunc);
    out << lastState_.value_or("{}") << '\n';
    if (!out) {
        log::Error("cannot write the replay's final state " + final.string());
    }
    lastState_.reset();
    Prune();
}

void ReplayRecorder::Prune() const {
    std::error_code error;
    std::vector<std::filesystem::path> replays;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.path().extension() == kExtension) {
            replays.push_back(entry.path());
        }
    }
    if (error) {
        log::Error("cannot list the replay folder " + folder_.string() + ": " + error.message());
        return;
    }
    if (replays.size() <= kept_) {
        return;
    }
    // Names begin with the UTC time they were started at.
    std::sort(replays.begin(), replays.end());
    for (std::size_t i = 0; i + kept_ < replays.size(); ++i) {
        std::filesystem::path final = replays[i];
        final += std::string(kFinalSuffix);
        std::filesystem::remove(replays[i], error);
        std::filesystem::remove(final, error);
        if (error) {
            log::Error("cannot remove the old replay " + replays[i].string() + ": " +
                       error.message());
        }
    }
}

}  // namespace cf::replay

namespace cf::replay {

std::optional<ReplayStart> CaptureStart(play::GameAssembly& game, int level,
                                        const std::filesystem::path& levelFile,
                                        const economy::Clock& clock) {
    std::ifstream in(levelFile, std::ios::binary);
    std::ostringstream text;
    if (in) {
        text << in.rdbuf();
    }
    if (!in || text.str().empty()) {
        log::Error("replay: cannot read the level file " + levelFile.string() +
                   "; this play is not recorded");
        return std::nullopt;
    }
    ReplayStart start;
    start.levelNumber = level;
    start.levelJson = text.str();
    // A replay is a file players send: the key that signs them in to the back end stays home.
    // The game screen never reads it.
    for (prefs::Entry& entry : game.Services().prefs.Keys()) {
        if (entry.key != online::PlayFabController::DeviceIdKey) {
            start.prefs.push_back(std::move(entry));
        }
    }
    start.random = game.Services().random.State();
    start.screen = game.Engine().camera.screen;
    start.clock = clock.Now();
    start.utcOffset = clock.UtcOffset();
    return start;
}

}  // namespace cf::replay
