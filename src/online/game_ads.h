#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/ad_service.h"
#include "online/reward_event.h"
#include "platform/sequence/sequencer.h"

namespace cf::online {

// The game's single access point to rewarded videos. The first one made registers as
// `instance` and stays until destroyed; a later one never takes over, leaves its service
// uninitialised and answers every request with OnRewardFail.
//
// How a screen asks for a reward: subscribe a done handler to OnRewardDone and a fail handler to
// OnRewardFail, call ShowVideo(), report the request (FirebaseManager::LogWatchAds); in whichever
// handler runs, unsubscribe both first, then grant the reward or show the connection notice.
// Every request ends in exactly one of the two events: a video watched to the end raises
// OnRewardDone; not ready, an error, a failed or a skipped video raise OnRewardFail.
class GameAds final : public AdServiceListener {
public:
    // The game's identifier at the advertising service.
    static constexpr std::string_view kAdsGameId = "3708412";
    static constexpr double kShowDelaySeconds = 0.25;

    // Registers as the service's listener and initialises it (test mode off). `sequencer` runs
    // the delay before each video: the run's long-lived one (a request whose wait is stopped
    // would never answer), and it must outlive this object.
    GameAds(std::unique_ptr<AdService> service, cf::sequence::Sequencer& sequencer,
            std::string adsGameId = std::string(kAdsGameId));
    ~GameAds() override;
    GameAds(const GameAds&) = delete;
    GameAds& operator=(const GameAds&) = delete;

    // Nothing (the service unused) when an instance already exists.
    static std::unique_ptr<GameAds> Create(std::unique_ptr<AdService> service,
                                           cf::sequence::Sequencer& sequencer,
                                           std::string adsGameId = std::string(kAdsGameId));
    static GameAds* instance();
    bool IsInstance() const { return instance() == this; }

    // After 0.25 s: shows the rewarded placement when it is ready; otherwise asks the service to
    // load it and raises OnRewardFail.
    void ShowVideo();
    // The skippable placement with default options; its end raises the events like any video.
    void ShowInterstitial();

    void OnAdReady(std::string_view placement) override;
    void OnAdError(std::string_view message) override;
    void OnAdStarted(std::string_view placement) override;
    void OnAdFinished(std::string_view placement, ShowResult result) override;

    RewardEvent OnRewardDone;
    RewardEvent OnRewardFail;

    const std::string adsGameId;
    const std::string rewardedVideoID = "rewardedVideo";
    const std::string videoID = "video";

private:
    void ShowWhenReady();

    std::unique_ptr<AdService> service_;
    cf::sequence::Sequencer& sequencer_;
    std::vector<cf::sequence::TaskId> pending_;
};

}  // namespace cf::online
