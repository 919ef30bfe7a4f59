#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/factory_registry.h"
#include "platform/scene/scene.h"
#include "ui/elements.h"
#include "ui/popup.h"

namespace cf::ui {

// Popup resources by name ("Popups/WinPopup"). A factory makes the popup's root under `parent`,
// builds its contents and returns the popup object. Loading a popup takes `loadFrames` frames
// (at least one), as an asynchronous load would.
class PopupLibrary {
public:
    using Factory = std::function<std::unique_ptr<Popup>(UiContext& ui, scene::ObjectId parent)>;

    // A second factory for a name is refused and logged; the first stays.
    bool Register(std::string name, Factory factory, int loadFrames = 1);
    bool Exists(std::string_view name) const { return factories_.Exists(name); }
    int LoadFrames(std::string_view name) const;
    std::vector<std::string> Names() const { return factories_.Names(); }

    // Null, logged, for an unknown name or a factory that made no live root.
    std::unique_ptr<Popup> Create(std::string_view name, UiContext& ui,
                                  scene::ObjectId parent) const;

private:
    resources::FactoryRegistry<std::unique_ptr<Popup>(UiContext&, scene::ObjectId)> factories_{
        "popup"};
    std::map<std::string, int, std::less<>> loadFrames_;
};

// A factory for a popup class whose constructor takes (UiContext&, root) and builds its contents
// under the root; the root covers its parent.
template <class T>
PopupLibrary::Factory MakePopupFactory(std::string rootName) {
    return [rootName = std::move(rootName)](UiContext& ui, scene::ObjectId parent) {
        const scene::ObjectId root =
            CreateElement(ui.scene, rootName, parent, RectTransform::Stretch());
        return std::unique_ptr<Popup>(std::make_unique<T>(ui, root));
    };
}

}  // namespace cf::ui
