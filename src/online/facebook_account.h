#pragma once

#include "online/player_account.h"

namespace cf::online {

class FBManager;
class PlayFabController;

// The home screen's account over the real services: the back-end controller's sign-in state and
// silent sign-in, the Facebook manager's sign-in and sign-out. Either may be missing (not made,
// or off), and then what needs it is logged and does not happen. Both must outlive the account.
class FacebookPlayerAccount final : public PlayerAccount {
public:
    FacebookPlayerAccount(FBManager* fbm, PlayFabController* controller)
        : fbm_(fbm), controller_(controller) {}

    bool LoggedIn() const override;
    void FBLogin() override;
    void Logout() override;
    void LoginWithDeviceId() override;
    void ForgetCachedPlayerData() override;
    void ClearReadyFlags() override;

private:
    FBManager* fbm_ = nullptr;
    PlayFabController* controller_ = nullptr;
};

}  // namespace cf::online
