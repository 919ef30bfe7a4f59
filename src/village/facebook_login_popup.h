#pragma once

#include <functional>

#include <string_view>

#include "ui/animated_popup.h"
#include "ui/base_screen.h"
#include "ui/popup_library.h"

namespace cf::online {
class FBManager;
}  // namespace cf::online

namespace cf::village {

// The device sign-in: the address to visit and the code to enter there, a button that opens the
// address in the browser ("open") and one that gives up ("cancel", also the "x"). It follows the
// manager: a new code replaces the shown one, and the popup closes once the sign-in has ended
// (signed in, declined, expired for good).
class FacebookLoginPopup final : public ui::AnimatedPopup {
public:
    static constexpr std::string_view Name = "Popups/FacebookLoginPopup";

    FacebookLoginPopup(ui::UiContext& ui, scene::ObjectId root, online::FBManager* fbm);

    void Update(float dt) override;

    void OnOpenButtonPressed();
    void OnCancelButtonPressed();

    // What it shows, for dumps and tests.
    std::string ShownCode() const;
    std::string ShownAddress() const;

private:
    void Show();

    online::FBManager* fbm_ = nullptr;
    scene::ObjectId address_;
    scene::ObjectId code_;
};

void RegisterFacebookLoginPopup(ui::PopupLibrary& library, online::FBManager* fbm);

// Opens the popup on `screen` whenever the manager starts showing a code (the home screen's
// hook). The manager's onPromptChanged is taken over; the screen empties it when it goes, since
// the manager outlives every screen.
void OpenLoginPopupOnPrompt(online::FBManager& fbm, ui::BaseScreen& screen);
// The same on whichever screen `currentScreen` gives when the code appears (none: nothing opens),
// for an app whose manager outlives its screens.
void OpenLoginPopupOnPrompt(online::FBManager& fbm, std::function<ui::BaseScreen*()> currentScreen);

}  // namespace cf::village
