#include "online/game_ads.h"

#include <algorithm>

#include "platform/log/log.h"

namespace cf::online {
namespace {

// Per thread: each thread plays its own game.
thread_local GameAds* registered = nullptr;

}  // namespace

GameAds::GameAds(std::unique_ptr<AdService> service, cf::sequence::Sequencer& sequencer,
                 std::string gameId)
    : adsGameId(std::move(gameId)), service_(std::move(service)), sequencer_(sequencer) {
    if (registered != nullptr) {
        // Kept, uninitialised, so whoever made it can still look at it.
        cf::log::Info("GameAds: an instance already exists; the new one stays idle");
        return;
    }
    registered = this;
    if (!service_) {
        cf::log::Error("GameAds: no advertising service given; every video request fails");
        return;
    }
    // Set before Initialize, so a callback made during initialisation already has somewhere to go.
    service_->SetListener(this);
    service_->Initialize(adsGameId, false);
}

GameAds::~GameAds() {
    // The delayed tasks hold this and must not outlive it. An idle instance can have some too, so
    // this comes before the registration check.
    for (const cf::sequence::TaskId id : pending_) {
        sequencer_.Stop(id);
    }
    if (registered == this) {
        if (service_) {
            service_->SetListener(nullptr);
        }
        registered = nullptr;
    }
}

std::unique_ptr<GameAds> GameAds::Create(std::unique_ptr<AdService> service,
                                         cf::sequence::Sequencer& sequencer, std::string gameId) {
    if (registered != nullptr) {
        cf::log::Info("GameAds: an instance already exists; not starting another");
        return nullptr;
    }
    return std::make_unique<GameAds>(std::move(service), sequencer, std::move(gameId));
}

GameAds* GameAds::instance() {
    return registered;
}

void GameAds::ShowVideo() {
    // The task removes its own id when it fires, so the list holds only waits still pending.
    auto id = std::make_shared<cf::sequence::TaskId>();
    *id = sequencer_.After(kShowDelaySeconds,
                           [this, id] {
                               // The id is known only once After returns, so the lambda shares a
                               // box that is filled in at that point.
                               std::erase(pending_, *id);
                               ShowWhenReady();
                           },
                           {.name = "GameAds.ShowVideo"});
    pending_.push_back(*id);
}

void GameAds::ShowWhenReady() {
    if (!service_ || !IsInstance()) {
        cf::log::Error("GameAds: no advertising service here; no video to show");
        OnRewardFail.Raise();
        return;
    }
    // Nothing is raised on this path yet; OnAdFinished or OnAdError brings the outcome later.
    // Without a ready video the request fails at once, even though loading has begun.
    if (service_->IsReady(rewardedVideoID)) {
        service_->Show(rewardedVideoID);
        return;
    }
    // Loading now lets a later request succeed.
    service_->Load(rewardedVideoID);
    OnRewardFail.Raise();
}

void GameAds::ShowInterstitial() {
    // Unlike ShowVideo there is no delay, and without a usable service the call does nothing and
    // raises no event.
    if (service_ && IsInstance()) {
        service_->Show(videoID);
    }
}

void GameAds::OnAdReady(std::string_view) {}

void GameAds::OnAdStarted(std::string_view) {}

void GameAds::OnAdError(std::string_view message) {
    cf::log::Error("GameAds: advertising service error: " + std::string(message));
    OnRewardFail.Raise();
}

void GameAds::OnAdFinished(std::string_view, ShowResult result) {
    if (result == ShowResult::Finished) {
        OnRewardDone.Raise();
        return;
    }
    // A skipped video is the player's choice and is not logged, but it earns no reward, so it
    // raises the same event as a failure.
    if (result == ShowResult::Failed) {
        cf::log::Error("GameAds: the video failed to play");
    }
    OnRewardFail.Raise();
}

}  // namespace cf::online
