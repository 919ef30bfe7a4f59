#pragma once

#include "ui/animated_popup.h"

namespace cf::play {

// The short banner at the start of the end-game award: it closes itself.
class EndGameAwardPopup final : public ui::AnimatedPopup {
public:
    static constexpr float kShownSeconds = 1.55f;

    EndGameAwardPopup(ui::UiContext& ui, scene::ObjectId root);

    // Raises OnOpen, then closes after kShownSeconds.
    void Start() override;
};

}  // namespace cf::play
