/*
 * Keeps the factory registry and the frame counts in step, so a refused name leaves both
 * untouched, and turns a factory's result into a live popup or null.
 */
#include "ui/popup_library.h"

#include <algorithm>

#include "platform/log/log.h"

namespace cf::ui {

bool PopupLibrary::Register(std::string name, Factory factory, int loadFrames) {
    // Copied because the registry takes the name by move, while the frame table still needs it.
    const std::string key = name;
    if (!factories_.Register(std::move(name), std::move(factory))) {
        return false;
    }
    loadFrames_[key] = std::max(loadFrames, 1);
    return true;
}

int PopupLibrary::LoadFrames(std::string_view name) const {
    auto it = loadFrames_.find(name);
    // An unregistered name reports the minimum of one frame.
    return it == loadFrames_.end() ? 1 : it->second;
}

std::unique_ptr<Popup> PopupLibrary::Create(std::string_view name, UiContext& ui,
                                            scene::ObjectId parent) const {
    std::unique_ptr<Popup> popup = factories_.Create(name, ui, parent);
    if (!factories_.Exists(name)) {
        return nullptr;  // already logged by the registry
    }
    if (!popup || !popup->Exists()) {
        log::Error("popup \"" + std::string(name) + "\": its factory made no popup");
        return nullptr;
    }
    return popup;
}

}  // namespace cf::ui
