#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "online/player_account.h"
#include "platform/sequence/sequencer.h"
#include "ui/base_screen.h"
#include "ui/transition.h"

namespace cf::village {

// The first screen: the title, the play button on to the village, the settings and the Facebook
// button. The Facebook button shows whether the back end has the player signed in, checked 0.01 s
// after the start and then every second; at the same time the Facebook player's avatar and name
// show above it while signed in.
class HomeScreen final : public ui::BaseScreen {
public:
    static constexpr std::string_view kScreenName = "HomeScreen";
    static constexpr std::string_view kSettingsPopup = "Popups/HomeSettingsPopup";
    static constexpr double kFirstRefreshSeconds = 0.01;
    static constexpr double kRefreshSeconds = 1.0;
    static constexpr double kDeviceLoginDelay = 0.5;

    // `account` must outlive the screen.
    HomeScreen(ui::UiContext& ui, online::PlayerAccount& account);
    ~HomeScreen() override;

    void OnFacebook();
    void OnLogout();
    void OnSettingsButtonPressed();
    void OnPlayButtonPressed();

    // The buttons a driver presses, by name.
    static std::vector<std::string> ButtonNames();

    std::vector<scene::ObjectId> bottomUI;
    scene::ObjectId fbButton;
    std::array<std::string, 2> fbButtonSprites;  // [0] signed out, [1] signed in
    // Above the button while signed in with Facebook: the player's avatar and name.
    scene::ObjectId FBLoginedImage;
    scene::ObjectId playerName;
    bool PFLoginCalled = false;
    ui::ScreenTransition playTransition;

protected:
    void Start() override;

private:
    void RefreshFacebookButton();

    online::PlayerAccount& account_;
    sequence::TaskId refresh_;
};

}  // namespace cf::village
