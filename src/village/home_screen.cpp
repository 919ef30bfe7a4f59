#include "village/home_screen.h"

#include "online/firebase_manager.h"
#include "online/social_login.h"
#include "ui/animated_button.h"
#include "ui/elements.h"
#include "ui/game_helper.h"
#include "ui/popup.h"
#include "ui/popup_kit.h"
#include "village/screen_layout.h"
#include "village/village_names.h"

namespace cf::village {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

constexpr std::string_view kLoginKey = online::kLoginFBSuccessKey;
constexpr float kBottomRowY = 170.0f;  // above the bottom edge
constexpr float kAvatarSide = 120.0f;
constexpr float kPlayerRowY = kBottomRowY + 170.0f;  // just above the Facebook button

}  // namespace

HomeScreen::HomeScreen(ui::UiContext& ui, online::PlayerAccount& account)
    : ui::BaseScreen(ui, std::string(kScreenName)), account_(account) {
    scene::Scene& scene = ui.scene;
    fbButtonSprites = {std::string(looks::kFacebookSignedOut),
                       std::string(looks::kFacebookSignedIn)};
    playTransition.Scene = "MainScreen";
    playTransition.Duration = kTransitionSeconds;
    playTransition.transition = ui.transition;

    ui::CreateImage(scene, "Background", Canvas, RectTransform::Stretch(),
                    ui::Image{.sprite = std::string(looks::kHomeBackdrop),
                              .sortingOrder = -10,
                              .raycastTarget = false});
    kit::CreatePicture(scene, "Title", Canvas,
                       RectTransform::Fixed({1040.0f, 560.0f}, {0.0f, 560.0f}),
                       std::string(looks::kHomeTitle));
    kit::CreateTextButton(scene, "play", Canvas,
                          RectTransform::Fixed({520.0f, 176.0f}, {0.0f, -470.0f}),
                          kit::ButtonColor::Green, "Play", [this] { OnPlayButtonPressed(); });

    const scene::ObjectId settings =
        kit::CreateRoundButton(scene, "settings", Canvas, {-460.0f, kBottomRowY}, "settings",
                               [this] { OnSettingsButtonPressed(); }, {0.5f, 0.0f});
    fbButton = kit::CreateImageButton(
        scene, "facebook", Canvas,
        RectTransform::Fixed({400.0f, 128.0f}, {200.0f, kBottomRowY}, {0.5f, 0.0f}),
        fbButtonSprites[0], [this] { OnFacebook(); });
    FBLoginedImage = kit::CreatePicture(
        scene, "FBLoginedImage", Canvas,
        RectTransform::Fixed({kAvatarSide, kAvatarSide}, {60.0f, kPlayerRowY}, {0.5f, 0.0f}),
        "avatar_default");
    playerName = kit::CreateLabel(
        scene, "PlayerName", Canvas,
        RectTransform::Fixed({300.0f, kAvatarSide}, {280.0f, kPlayerRowY}, {0.5f, 0.0f}), "",
        kit::kSmallSize);
    kit::SetShown(scene, FBLoginedImage, false);
    kit::SetShown(scene, playerName, false);
    bottomUI = {settings, fbButton, FBLoginedImage, playerName};
}

HomeScreen::~HomeScreen() {
    ui_.sequencer.Stop(refresh_);
}

std::vector<std::string> HomeScreen::ButtonNames() {
    return {"play", "settings", "facebook"};
}

void HomeScreen::Start() {
    online::FirebaseManager::SetScreenName(kScreenName);
    ui::BaseScreen::Start();
    ApplyLayoutCorrection(ui_.scene, ui::GameHelper::GetDeviceRes(ui_.services.screen),
                          kHomeCorrection, {}, bottomUI);
    After(kFirstRefreshSeconds, [this] {
        RefreshFacebookButton();
        // A clock for the screen's lifetime: it does not keep a headless run from idling.
        refresh_ = ui_.sequencer.Every(kRefreshSeconds, [this] { RefreshFacebookButton(); },
                                       {.background = true, .name = "home facebook button"});
    });
}

void HomeScreen::RefreshFacebookButton() {
    const bool signedIn = account_.LoggedIn();
    kit::SetSprite(ui_.scene, fbButton, fbButtonSprites[signedIn ? 1 : 0]);
    const std::string name = signedIn ? account_.FacebookName() : std::string();
    const std::string avatar = signedIn ? account_.FacebookAvatar() : std::string();
    kit::SetShown(ui_.scene, playerName, !name.empty());
    if (!name.empty() && kit::GetText(ui_.scene, playerName) != name) {
        kit::SetText(ui_.scene, playerName, name);
    }
    kit::SetShown(ui_.scene, FBLoginedImage, !avatar.empty());
    if (!avatar.empty()) {
        kit::SetSprite(ui_.scene, FBLoginedImage, avatar);
    }
}

void HomeScreen::OnFacebook() {
    if (ui::GameHelper::GetInt4Key(ui_.services.prefs, kLoginKey, 0) == 0) {
        account_.FBLogin();
        return;
    }
    if (!PFLoginCalled) {
        PFLoginCalled = true;
        account_.ForgetCachedPlayerData();
        After(kDeviceLoginDelay, [this] { account_.LoginWithDeviceId(); });
        return;
    }
    if (account_.LoggedIn()) {
        OnLogout();
    }
}

void HomeScreen::OnLogout() {
    account_.Logout();
    ui::GameHelper::SetInt4Key(ui_.services.prefs, kLoginKey, 0);
    account_.ForgetCachedPlayerData();
    account_.ClearReadyFlags();
}

void HomeScreen::OnSettingsButtonPressed() {
    OpenPopup<ui::Popup>(std::string(kSettingsPopup), [this](ui::Popup& popup) {
        ApplySettingsPopupCorrection(ui_.scene, ui::GameHelper::GetDeviceRes(ui_.services.screen),
                                     kHomeCorrection, popup.Root());
    });
}

void HomeScreen::OnPlayButtonPressed() {
    playTransition.PerformTransition();
}

}  // namespace cf::village
