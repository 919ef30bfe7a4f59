#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/popup.h"
#include "ui/rect_transform.h"

namespace cf::ui {

// A popup with a designed panel ("Content", centred on the canvas) that grows in on its first
// frame and shrinks out when it closes. It carries an Animator, so closing keeps it for the
// "Close" animation (Popup::DestroyDelay) with its buttons no longer taking taps.
class AnimatedPopup : public Popup {
public:
    // An empty `panelSprite` leaves the content without an image (a banner draws its own).
    AnimatedPopup(UiContext& ui, scene::ObjectId root, Vec2 contentSize,
                  std::string_view panelSprite = "panel_large");

    // Grows in, then the base step (OnOpen).
    void Start() override;

    scene::ObjectId Content() const { return content_; }

    // The buttons of the design by name (kit::FindButton), for tools and tests.
    std::vector<std::string> ButtonNames() const;
    scene::ObjectId Button(std::string_view name) const;
    // A tap on the named button, without the pointer; false when it takes none.
    bool Press(std::string_view name);

protected:
    scene::ObjectId content_;
};

}  // namespace cf::ui
