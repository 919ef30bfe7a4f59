#pragma once

#include <string>

#include "ui/animated_popup.h"

namespace cf::play {

// Something the player asked for cannot be done (a level that does not exist). Both buttons
// close it.
class AlertPopup final : public ui::AnimatedPopup {
public:
    AlertPopup(ui::UiContext& ui, scene::ObjectId root);

    void SetText(const std::string& text);
    // The message as shown (long ones are broken into lines).
    std::string Text() const;
    void OnButtonPressed() { Close(); }
    void OnCloseButtonPressed() { Close(); }

    scene::ObjectId textLabel;
};

}  // namespace cf::play
