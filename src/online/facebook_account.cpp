#include "online/facebook_account.h"

#include "online/facebook_manager.h"
#include "online/playfab_controller.h"
#include "platform/log/log.h"

namespace cf::online {

bool FacebookPlayerAccount::LoggedIn() const {
    return controller_ && controller_->LoggedIn();
}

void FacebookPlayerAccount::FBLogin() {
    if (!fbm_) {
        log::Error("Facebook sign-in: no Facebook manager in this run");
        return;
    }
    fbm_->FBLogin();
}

void FacebookPlayerAccount::Logout() {
    if (fbm_) {
        fbm_->Logout();
    } else if (controller_) {
        // Without a Facebook manager there is no Facebook sign-in left to refuse the sign-out.
        controller_->LogOut();
    }
}

void FacebookPlayerAccount::LoginWithDeviceId() {
    if (!controller_) {
        log::Error("back-end sign-in: no back-end controller in this run");
        return;
    }
    controller_->loginWithDeviceId();
}

void FacebookPlayerAccount::ForgetCachedPlayerData() {
    if (fbm_) {
        fbm_->avatarImage.reset();
    }
    if (controller_) {
        controller_->totalRanks.reset();
        controller_->mode1Ranks.reset();
        controller_->mode2Ranks.reset();
        controller_->userTotalRank.reset();
    }
}

void FacebookPlayerAccount::ClearReadyFlags() {
    if (controller_) {
        controller_->isDataReady = 0;
        controller_->isUserDataReady = 0;
    }
}

}  // namespace cf::online
