#pragma once

#include <functional>
#include <string>

#include "online/player_account.h"
#include "online/playfab_controller.h"

namespace cf::online {

// What the Facebook manager offers the home screen. Each may be empty while the desktop build has
// no Facebook sign-in: the sign-in is then logged and does not happen, and a sign-out reaches the
// back end directly.
struct FacebookHooks {
    std::function<void()> login;          // FBManager.FBLogin
    std::function<void()> logout;         // FBManager.Logout (which signs out of the back end)
    std::function<void()> forgetAvatar;   // empties FBManager.avatarImage
    std::function<std::string()> name;    // FBManager.name, joined by blanks
    std::function<std::string()> avatar;  // FBManager.avatarImage's sprite; empty: none
};

class FBManager;

// The hooks over the Facebook manager; `fbm` must outlive them.
FacebookHooks FacebookHooksFor(FBManager& fbm);

// The home screen's account over the back-end controller.
class PlayFabAccount final : public PlayerAccount {
public:
    // `controller` must outlive the account.
    explicit PlayFabAccount(PlayFabController& controller, FacebookHooks facebook = {})
        : controller_(controller), facebook_(std::move(facebook)) {}

    bool LoggedIn() const override { return controller_.LoggedIn(); }
    void FBLogin() override;
    void Logout() override;
    void LoginWithDeviceId() override { controller_.loginWithDeviceId(); }
    void ForgetCachedPlayerData() override;
    void ClearReadyFlags() override;
    std::string FacebookName() const override { return facebook_.name ? facebook_.name() : ""; }
    std::string FacebookAvatar() const override {
        return facebook_.avatar ? facebook_.avatar() : "";
    }

private:
    PlayFabController& controller_;
    FacebookHooks facebook_;
};

}  // namespace cf::online
