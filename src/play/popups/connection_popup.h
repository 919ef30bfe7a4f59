#pragma once

#include "ui/animated_popup.h"

namespace cf::play {

// A rewarded video could not be shown. Its button and its panel close it.
class ConnectionPopup final : public ui::AnimatedPopup {
public:
    ConnectionPopup(ui::UiContext& ui, scene::ObjectId root);
};

}  // namespace cf::play
