#include "online/reward_request.h"

#include <string>

#include "online/firebase_manager.h"
#include "platform/log/log.h"

namespace cf::online {

RewardRequest::~RewardRequest() {
    Cancel();
}

bool RewardRequest::Start(GameAds* ads, std::string_view reason, std::function<void()> onDone,
                          std::function<void()> onFail) {
    if (IsPending()) {
        return false;
    }
    if (!ads) {
        log::Error("rewarded video \"" + std::string(reason) +
                   "\": no advertising access point; no reward");
        if (onFail) {
            onFail();
        }
        return true;
    }
    ads_ = ads;
    onDone_ = std::move(onDone);
    onFail_ = std::move(onFail);
    doneId_ = ads->OnRewardDone.Subscribe([this] { Finish(true); });
    failId_ = ads->OnRewardFail.Subscribe([this] { Finish(false); });
    ads->ShowVideo();
    FirebaseManager::LogWatchAds(reason);
    return true;
}

void RewardRequest::Cancel() {
    // The access point lives for the whole run; once it is gone there is nothing to leave.
    if (ads_ && GameAds::instance() == ads_) {
        ads_->OnRewardDone.Unsubscribe(doneId_);
        ads_->OnRewardFail.Unsubscribe(failId_);
    }
    ads_ = nullptr;
    doneId_ = {};
    failId_ = {};
}

void RewardRequest::Finish(bool done) {
    std::function<void()> handler = done ? std::move(onDone_) : std::move(onFail_);
    onDone_ = nullptr;
    onFail_ = nullptr;
    Cancel();
    if (handler) {
        handler();  // may destroy this request's owner: nothing of it is touched after
    }
}

}  // namespace cf::online
