#pragma once

#include <string>

#include "play/popups/level_popups.h"
#include "ui/animated_popup.h"
#include "ui/transition.h"

namespace cf::play {

// The settings of the home, village and level-map screens: music and sound switches, the switch
// for sending usage data, and back to the screen the popup's transition names.
class SettingsPopup final : public ui::AnimatedPopup {
public:
    // `backTo`: where its back button leads.
    SettingsPopup(ui::UiContext& ui, scene::ObjectId root, std::string backTo);

    // Shows the switches as stored (a switch off swaps its button to the off face).
    void Start() override;

    void OnMusicButtonPressed();
    void OnSoundButtonPressed();
    void OnBackButtonPressed();
    // The stored switch that lets analytics leave the machine.
    void OnAnalyticsButtonPressed();

    scene::ObjectId soundButton;
    scene::ObjectId musicButton;
    scene::ObjectId analyticsButton;
    int currentSound = 1;
    int currentMusic = 1;
    ui::ScreenTransition transition;

private:
    void ShowAnalyticsSwitch();
};

}  // namespace cf::play
