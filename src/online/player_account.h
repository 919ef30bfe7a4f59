#pragma once

#include <string>

namespace cf::online {

// What the home screen asks of the back-end controller and the Facebook manager: whether the
// player is signed in to the back end, the two sign-ins and the sign-out, and dropping what was
// cached for the signed-in player (avatar picture, leaderboard lists, the ready flags). The online
// services implement it; until they exist the game runs signed out.
class PlayerAccount {
public:
    virtual ~PlayerAccount() = default;

    // PlayFabController.LoggedIn.
    virtual bool LoggedIn() const = 0;
    // FBManager.FBLogin: the Facebook sign-in, answered later through the services' callbacks.
    virtual void FBLogin() = 0;
    // FBManager.Logout.
    virtual void Logout() = 0;
    // PlayFabController.loginWithDeviceId: the silent sign-in.
    virtual void LoginWithDeviceId() = 0;
    // Forgets the cached avatar picture and leaderboard data (total ranks, both mode rank lists,
    // the player's total rank).
    virtual void ForgetCachedPlayerData() = 0;
    // Clears the back end's data-ready and user-data-ready flags.
    virtual void ClearReadyFlags() = 0;
    // The Facebook player's name (parts joined by one blank) and avatar picture (a sprite name,
    // FBManager.avatarImage); empty when there is none.
    virtual std::string FacebookName() const { return {}; }
    virtual std::string FacebookAvatar() const { return {}; }
};

// No online services in this build: never signed in. A sign-in request is logged and does not
// happen, as when an outside service fails; nothing is cached, so forgetting is a no-op.
class SignedOutAccount final : public PlayerAccount {
public:
    bool LoggedIn() const override { return false; }
    void FBLogin() override;
    void Logout() override {}
    void LoginWithDeviceId() override;
    void ForgetCachedPlayerData() override {}
    void ClearReadyFlags() override {}
};

}  // namespace cf::online
