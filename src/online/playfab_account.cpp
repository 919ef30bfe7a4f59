#include "online/playfab_account.h"

#include "online/facebook_manager.h"
#include "platform/log/log.h"

namespace cf::online {

FacebookHooks FacebookHooksFor(FBManager& fbm) {
    return {.login = [&fbm] { fbm.FBLogin(); },
            .logout = [&fbm] { fbm.Logout(); },
            .forgetAvatar = [&fbm] { fbm.avatarImage.reset(); },
            .name = [&fbm] { return fbm.Status().name; },
            .avatar = [&fbm] { return fbm.avatarImage ? fbm.avatarImage->sprite : std::string(); }};
}

void PlayFabAccount::FBLogin() {
    if (facebook_.login) {
        facebook_.login();
        return;
    }
    log::Error("Facebook sign-in: no Facebook manager in this build; not signed in");
}

void PlayFabAccount::Logout() {
    if (facebook_.logout) {
        facebook_.logout();
        return;
    }
    // No Facebook session to end: the back end's sign-in is the whole of it.
    controller_.LogOut();
}

void PlayFabAccount::ForgetCachedPlayerData() {
    if (facebook_.forgetAvatar) {
        facebook_.forgetAvatar();
    }
    controller_.totalRanks.reset();
    controller_.mode1Ranks.reset();
    controller_.mode2Ranks.reset();
    controller_.userTotalRank.reset();
}

void PlayFabAccount::ClearReadyFlags() {
    controller_.isDataReady = 0;
    controller_.isUserDataReady = 0;
}

}  // namespace cf::online
