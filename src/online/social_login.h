#pragma once

#include <string>

#include "online/avatar_download.h"

namespace cf::online {

// What the back-end controller hands to the Facebook manager: the name and avatar of a player
// whose account is linked to Facebook.
class SocialLogin {
public:
    virtual ~SocialLogin() = default;
    virtual void OnUserLoginedWithFB(const std::string& fullName) = 0;
    virtual void SetUserImage(const AvatarSprite& avatar) = 0;
};

}  // namespace cf::online
