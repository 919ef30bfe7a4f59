#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "app/replay/replay_file.h"
#include "economy/clock.h"

namespace cf::play {
class GameAssembly;
class GameScreen;
}  // namespace cf::play

namespace cf::replay {

// Records each level played in the window into its own file in `folder`, keeping the newest
// `kept`. A recording starts as a game screen is made (Start), takes every frame the screen lives
// through, and ends when the screen goes, another starts or the window closes; then the board as
// the screen last stood is written beside it (<replay>.final.json).
//
// Per frame the window calls Event for what it hands the game before the frame, BeginFrame at the
// start of its screen step and EndFrame after the screens have been stepped.
class ReplayRecorder {
public:
    static constexpr std::size_t kKept = 20;

    explicit ReplayRecorder(std::filesystem::path folder, std::size_t kept = kKept);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void Start(ReplayStart start);
    void Event(AppEvent event);
    void BeginFrame(play::GameAssembly& game, float dt, economy::LocalTime now);
    void EndFrame(play::GameAssembly& game);
    // The testers' panel is about to change stored progress (and maybe the screen): a replay
    // stops here.
    void BeforePanelChange(play::GameAssembly& game);
    // The window is closing: the board as it stands ends the recording.
    void Finish(play::GameAssembly& game);

    bool IsRecording() const { return writer_.IsOpen(); }
    // The newest replay written (finished or not); empty before the first.
    const std::filesystem::path& LastReplay() const { return path_; }

private:
    void Capture(play::GameAssembly& game);
    void Close();
    void Prune() const;
    std::filesystem::path NewPath(int level) const;

    std::filesystem::path folder_;
    std::size_t kept_;
    ReplayWriter writer_;
    std::filesystem::path path_;
    ReplayStart start_;
    play::GameScreen* screen_ = nullptr;
    std::optional<std::string> lastState_;
    ReplayFrame pending_;
    economy::LocalTime pendingNow_{};
    economy::Ticks clock_{};
    std::int64_t clockSecond_ = 0;
};

}  // namespace cf::replay

namespace cf::replay {

// The starting point of a game screen about to be made for `level`: the stored preferences, the
// random generator, the level file's text, the screen size and the wall clock. None (logged) when
// the level file cannot be read.
std::optional<ReplayStart> CaptureStart(play::GameAssembly& game, int level,
                                        const std::filesystem::path& levelFile,
                                        const economy::Clock& clock);

}  // namespace cf::replay
