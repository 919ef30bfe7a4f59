#pragma once

#include <string>
#include <string_view>

#include "online/avatar_download.h"

namespace cf::online {

// Stored 1 once the player signed in with Facebook, 0 after signing out; absent reads as 0.
inline constexpr std::string_view kLoginFBSuccessKey = "loginFBSuccess";

// What the back-end controller hands to the Facebook manager: the name and avatar of a player
// whose account is linked to Facebook.
class SocialLogin {
public:
    virtual ~SocialLogin() = default;
    virtual void OnUserLoginedWithFB(const std::string& fullName) = 0;
    virtual void SetUserImage(const AvatarSprite& avatar) = 0;
};

}  // namespace cf::online
