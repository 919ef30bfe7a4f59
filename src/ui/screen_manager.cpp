#include "ui/screen_manager.h"

#include <algorithm>

#include "platform/log/log.h"
#include "ui/pointer_router.h"

namespace cf::ui {

namespace {

// Finished loads are kept this long for State() to answer, then forgotten.
constexpr std::size_t kKeptLoads = 16;

}  // namespace

bool ScreenLibrary::Register(std::string name, Factory factory, int loadFrames) {
    // Copied first, because the move into the registry leaves `name` unusable as a key.
    const std::string key = name;
    if (!factories_.Register(std::move(name), std::move(factory))) {
        return false;
    }
    // Clamped, so a registered 0 still takes one FinishLoads call.
    loadFrames_[key] = std::max(loadFrames, 1);
    return true;
}

int ScreenLibrary::LoadFrames(std::string_view name) const {
    auto it = loadFrames_.find(name);
    return it == loadFrames_.end() ? 1 : it->second;
}

std::unique_ptr<BaseScreen> ScreenLibrary::Create(std::string_view name, UiContext& ui) const {
    std::unique_ptr<BaseScreen> screen = factories_.Create(name, ui);
    if (!screen && factories_.Exists(name)) {
        log::Error("screen \"" + std::string(name) + "\": its factory made no screen");
    }
    return screen;
}

ScreenManager::ScreenManager(UiContext& ui, const ScreenLibrary& library)
    : ui_(ui), library_(library) {}

ScreenManager::~ScreenManager() {
    // Destroyed here rather than with the members, so the name and the load list still exist while
    // the screen goes.
    current_.reset();
}

ScreenManager::LoadId ScreenManager::LoadScreen(std::string name) {
    Load load;
    load.id = nextLoad_++;
    if (!library_.Exists(name)) {
        std::string known;
        for (const std::string& registered : library_.Names()) {
            known += (known.empty() ? "" : ", ") + registered;
        }
        log::Error("cannot load screen \"" + name + "\": no such screen (registered: " +
                   (known.empty() ? std::string("none") : known) + ")");
        // The failed load is queued like the others, so State can answer for its id.
        load.state = LoadState::Failed;
    }
    load.framesLeft = library_.LoadFrames(name);
    load.name = std::move(name);
    loads_.push_back(std::move(load));
    return {loads_.back().id};
}

ScreenManager::LoadState ScreenManager::State(LoadId id) const {
    for (const Load& load : loads_) {
        if (load.id == id.value) {
            return load.state;
        }
    }
    // A null id, or one already forgotten, also reads as Failed, even if that load had succeeded.
    return LoadState::Failed;
}

bool ScreenManager::Open(std::string_view name) {
    if (!library_.Exists(name)) {
        log::Error("cannot open screen \"" + std::string(name) + "\": no such screen");
        return false;
    }
    return Swap(name);
}

void ScreenManager::Close() {
    current_.reset();
    DestroyScreenObjects();
    ui_.pointer.Reset();
    currentName_.clear();
}

void ScreenManager::FinishLoads() {
    for (Load& load : loads_) {
        // Settled loads are skipped before the decrement. With framesLeft 2, the first call leaves
        // 1 and the second reaches 0 and swaps.
        if (load.state != LoadState::Loading || --load.framesLeft > 0) {
            continue;
        }
        load.state = Swap(load.name) ? LoadState::Done : LoadState::Failed;
    }
    // Trims from the oldest and stops at a load still running, so the list can exceed the limit
    // for a while.
    while (loads_.size() > kKeptLoads && loads_.front().state != LoadState::Loading) {
        loads_.erase(loads_.begin());
    }
}

void ScreenManager::Tick(float dt) {
    if (current_) {
        current_->Tick(dt);
    }
}

bool ScreenManager::Swap(std::string_view name) {
    // The screen goes before the objects it may refer to, and the pointer is reset before a new
    // screen exists. If the factory then makes nothing, there is no current screen and the name is
    // empty; the old one is not brought back.
    current_.reset();
    DestroyScreenObjects();
    ui_.pointer.Reset();
    current_ = library_.Create(name, ui_);
    currentName_ = current_ ? std::string(name) : std::string();
    return current_ != nullptr;
}

void ScreenManager::DestroyScreenObjects() {
    scene::Scene& scene = ui_.scene;
    // Iterates over a copy, since Destroy changes the scene's own list of roots.
    const std::vector<scene::ObjectId> roots(scene.Roots().begin(), scene.Roots().end());
    for (scene::ObjectId root : roots) {
        if (scene.IsAlive(root) && !scene.HasComponent<Persistent>(root)) {
            scene.Destroy(root);
        }
    }
}

}  // namespace cf::ui
