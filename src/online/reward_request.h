#pragma once

#include <functional>
#include <string_view>

#include "online/game_ads.h"

namespace cf::online {

// One use of the rewarded-video protocol by a screen or popup: both outcome handlers subscribed,
// the video asked for, the request reported to analytics; whichever outcome comes unsubscribes
// both before its handler runs. Destroying the request unsubscribes too, so an owner that goes
// away while a video plays hears nothing.
class RewardRequest {
public:
    RewardRequest() = default;
    ~RewardRequest();
    RewardRequest(const RewardRequest&) = delete;
    RewardRequest& operator=(const RewardRequest&) = delete;

    // False, and nothing asked, while a request is already waiting for its outcome. Without an
    // advertising access point the failure is logged and `onFail` runs at once.
    bool Start(GameAds* ads, std::string_view reason, std::function<void()> onDone,
               std::function<void()> onFail);
    void Cancel();
    bool IsPending() const { return ads_ != nullptr; }

private:
    void Finish(bool done);

    GameAds* ads_ = nullptr;
    RewardHandlerId doneId_;
    RewardHandlerId failId_;
    std::function<void()> onDone_;
    std::function<void()> onFail_;
};

}  // namespace cf::online
