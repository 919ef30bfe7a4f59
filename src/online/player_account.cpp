#include "online/player_account.h"

#include "platform/log/log.h"

namespace cf::online {

void SignedOutAccount::FBLogin() {
    log::Error("Facebook sign-in: no online services in this build; staying signed out");
}

void SignedOutAccount::LoginWithDeviceId() {
    log::Error("back-end sign-in: no online services in this build; staying signed out");
}

}  // namespace cf::online
