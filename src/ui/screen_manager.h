#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/factory_registry.h"
#include "ui/base_screen.h"
#include "ui/ui_context.h"

namespace cf::ui {

// On a root object that survives a change of screen (the transition layer, long-lived services).
// Every other root object belongs to the screen being left and is destroyed with it.
struct Persistent {};

// Screens by name ("HomeScreen", "GameScreen"). Loading one takes `loadFrames` frames (at least
// one), as an asynchronous scene load would.
class ScreenLibrary {
public:
    using Factory = std::function<std::unique_ptr<BaseScreen>(UiContext& ui)>;

    bool Register(std::string name, Factory factory, int loadFrames = 1);
    bool Exists(std::string_view name) const { return factories_.Exists(name); }
    int LoadFrames(std::string_view name) const;
    std::vector<std::string> Names() const { return factories_.Names(); }
    // Null, logged, for an unknown name or a factory that made nothing.
    std::unique_ptr<BaseScreen> Create(std::string_view name, UiContext& ui) const;

private:
    resources::FactoryRegistry<std::unique_ptr<BaseScreen>(UiContext&)> factories_{"screen"};
    std::map<std::string, int, std::less<>> loadFrames_;
};

// Owns the current screen and swaps it between frames: a load finishes at the start of a frame,
// before anything of the old screen runs in it.
class ScreenManager {
public:
    enum class LoadState { Loading, Done, Failed };
    struct LoadId {
        std::uint64_t value = 0;
        bool IsNull() const { return value == 0; }
    };

    ScreenManager(UiContext& ui, const ScreenLibrary& library);
    ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Starts loading the named screen. An unknown name is logged and its load fails at once.
    LoadId LoadScreen(std::string name);
    LoadState State(LoadId id) const;

    // Swaps in a screen now, for start-up: never from inside a screen's own frame, which it would
    // destroy. False, logged, for an unknown name.
    bool Open(std::string_view name);
    // Destroys the current screen and leaves none, for shutting down: the same rule as Open.
    void Close();

    // Start of the frame's screen step, before the pointer is routed: swaps in the screens whose
    // load is due.
    void FinishLoads();
    // The current screen's frame.
    void Tick(float dt);

    BaseScreen* Current() const { return current_.get(); }
    const std::string& CurrentName() const { return currentName_; }

private:
    struct Load {
        std::uint64_t id = 0;
        std::string name;
        int framesLeft = 1;
        LoadState state = LoadState::Loading;
    };

    bool Swap(std::string_view name);
    void DestroyScreenObjects();

    UiContext& ui_;
    const ScreenLibrary& library_;
    std::unique_ptr<BaseScreen> current_;
    std::string currentName_;
    std::vector<Load> loads_;
    std::uint64_t nextLoad_ = 1;
};

}  // namespace cf::ui
