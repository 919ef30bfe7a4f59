#pragma once

#include "play/popups/level_popups.h"
#include "ui/animated_popup.h"

namespace cf::play {

// The game screen's pause menu ("Popups/GameSettingsPopup"): continue, restart (asks first and
// costs a life), quit (asks first), and the music and sound switches.
class PausePopup final : public ui::AnimatedPopup {
public:
    static constexpr std::string_view RestartTitle = "Restart game";
    static constexpr std::string_view RestartQuestion =
        "Do you really want to restart the game? (You will lose a life)";

    PausePopup(ui::UiContext& ui, scene::ObjectId root, const LevelPopupServices& services);

    void Start() override;

    void OnContinueButtonPressed();
    void OnRestartButtonPressed();
    void OnQuitButtonPressed();
    void OnMusicButtonPressed();
    void OnSoundButtonPressed();

    scene::ObjectId musicButton;
    scene::ObjectId soundButton;

private:
    LevelPopupHost* GameScreen() const;
};

}  // namespace cf::play
