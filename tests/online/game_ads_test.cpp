/*
 * The tests run GameAds on a LocalAdService whose outcome and readiness are set in advance, and on
 * a sequencer moved forward by hand, so they never wait for real time. ShowVideo only starts a
 * request; its answer comes later, from a sequencer update or from a presenter, as one raise of
 * OnRewardDone or OnRewardFail. RewardScreen plays the caller and writes down which of the two it
 * heard. The last tests use RewardEvent alone, once with handlers that change the list during a
 * raise and once from several threads.
 */
#include "online/game_ads.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "online/local_ad_service.h"
#include "platform/log/log.h"

namespace {

using cf::online::GameAds;
using cf::online::LocalAdOutcome;
using cf::online::LocalAdService;

// A screen following the calling protocol: both handlers unsubscribe before acting.
struct RewardScreen {
    explicit RewardScreen(GameAds& ads) : ads_(ads) {}

    // Both handlers are in place before ShowVideo, so the answer cannot come too early to be
    // heard. They capture this, so the screen must stay alive until the request is answered.
    void Ask() {
        done_ = ads_.OnRewardDone.Subscribe([this] {
            Unsubscribe();
            outcomes.push_back("done");
        });
        fail_ = ads_.OnRewardFail.Subscribe([this] {
            Unsubscribe();
            outcomes.push_back("fail");
        });
        ads_.ShowVideo();
    }
    // Only one of the two events answers a request. The handler of the other would stay subscribed
    // and run again on a later request if it were not removed here too.
    void Unsubscribe() {
        ads_.OnRewardDone.Unsubscribe(done_);
        ads_.OnRewardFail.Unsubscribe(fail_);
    }

    std::vector<std::string> outcomes;

private:
    GameAds& ads_;
    // Each Ask overwrites both ids, so a second Ask before the first is answered would leave the
    // earlier handlers with no id to remove them by.
    cf::online::RewardHandlerId done_;
    cf::online::RewardHandlerId fail_;
};

class GameAdsTest : public ::testing::Test {
protected:
    // The reference is taken before the move, because the unique_ptr is empty afterwards. It is
    // meant for use only while ads_ lives.
    LocalAdService& Start(LocalAdOutcome outcome, bool ready) {
        auto service = std::make_unique<LocalAdService>(outcome, ready);
        LocalAdService& kept = *service;
        ads_ = GameAds::Create(std::move(service), sequencer_);
        EXPECT_NE(ads_, nullptr);
        return kept;
    }
    // Steps of 0.05 s let waits expire as they would over frames. Rounding in the running sum may
    // add a step, so callers pass more than the 0.25 s delay instead of relying on an exact end.
    void RunFor(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) {
            sequencer_.Update(0.05f);
        }
    }

    // Declared before ads_, so it is destroyed after it and still exists when ads_ gives up a
    // pending wait.
    cf::sequence::Sequencer sequencer_;
    std::unique_ptr<GameAds> ads_;
};

TEST_F(GameAdsTest, StartupInitialisesTheServiceWithTheGameId) {
    LocalAdService& service = Start(LocalAdOutcome::Done, true);
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(service.GameId(), ads_->adsGameId);
    EXPECT_EQ(ads_->adsGameId.size(), 7u);
    EXPECT_EQ(ads_->rewardedVideoID, "rewardedVideo");
    EXPECT_EQ(ads_->videoID, "video");
}

TEST_F(GameAdsTest, EveryOutcomeEndsInExactlyOneEvent) {
    struct Case {
        LocalAdOutcome outcome;
        bool ready;
        const char* expected;
        int loads;
        bool logsError;
    };
    // A video that is not ready, through the flag or through the NotReady outcome, fails and asks
    // for one load. Fail and Error also log an error, while a skip fails quietly.
    const Case cases[] = {
        {LocalAdOutcome::Done, true, "done", 0, false},
        {LocalAdOutcome::Skip, true, "fail", 0, false},
        {LocalAdOutcome::Fail, true, "fail", 0, true},
        {LocalAdOutcome::Error, true, "fail", 0, true},
        {LocalAdOutcome::Done, false, "fail", 1, false},
        {LocalAdOutcome::NotReady, true, "fail", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(cf::online::LocalAdOutcomeName(c.outcome)) +
                     (c.ready ? " ready" : " not ready"));
        // The old instance must go first: Create runs before its result is assigned and returns
        // null while another instance lives.
        ads_.reset();
        LocalAdService& service = Start(c.outcome, c.ready);
        RewardScreen screen(*ads_);
        cf::log::Capture capture;
        screen.Ask();
        RunFor(1.0);
        // Comparing the whole list also catches a second event for the same request.
        EXPECT_EQ(screen.outcomes, std::vector<std::string>{c.expected});
        EXPECT_EQ(service.LoadRequests(), c.loads);
        EXPECT_EQ(capture.HasError(), c.logsError) << capture.Text();
        // Zero subscriptions left shows that the handler which did not run was removed as well.
        EXPECT_EQ(ads_->OnRewardDone.Count() + ads_->OnRewardFail.Count(), 0u);
    }
}

TEST_F(GameAdsTest, NotReadyFailsAfterTheDelayAndLoadsForTheNextRequest) {
    LocalAdService& service = Start(LocalAdOutcome::Done, false);
    RewardScreen screen(*ads_);
    screen.Ask();
    // 0.2 s is still short of the delay; the next 0.05 s brings the total to 0.25 s and the
    // failure falls due.
    sequencer_.Update(0.2f);
    EXPECT_TRUE(screen.outcomes.empty()) << "nothing before 0.25 s";
    sequencer_.Update(0.05f);
    EXPECT_EQ(screen.outcomes, std::vector<std::string>{"fail"});
    EXPECT_EQ(service.LoadRequests(), 1);
    EXPECT_EQ(service.ShowRequests(), 0);

    // The load asked for by the failed request has made the video ready, so the same service now
    // answers with its Done outcome.
    screen.Ask();
    RunFor(0.3);
    EXPECT_EQ(screen.outcomes, (std::vector<std::string>{"fail", "done"}));
}

TEST_F(GameAdsTest, EventsWithoutSubscribersAndDestroyedRequestsDoNothing) {
    Start(LocalAdOutcome::Done, true);
    ads_->ShowVideo();
    RunFor(0.5);  // raised with nobody listening

    ads_->ShowVideo();
    // Destroying GameAds in the middle of a request must cancel its wait, or the next updates
    // would call into a destroyed object.
    ads_.reset();
    EXPECT_TRUE(sequencer_.IsIdle()) << "the pending wait goes with it";
    RunFor(0.5);
}

TEST_F(GameAdsTest, OnlyTheFirstInstanceServes) {
    Start(LocalAdOutcome::Done, true);
    cf::log::Capture capture;
    auto spare = std::make_unique<LocalAdService>();
    LocalAdService& unused = *spare;
    // The constructor, unlike Create, always yields an object, but this one does not become the
    // instance and leaves its service uninitialised.
    GameAds duplicate(std::move(spare), sequencer_);
    EXPECT_FALSE(duplicate.IsInstance());
    EXPECT_EQ(GameAds::instance(), ads_.get());
    EXPECT_FALSE(unused.IsInitialized());
    EXPECT_EQ(GameAds::Create(std::make_unique<LocalAdService>(), sequencer_), nullptr);
}

// Holds the player's answer until the test gives it, as the window's countdown does.
struct HeldPresenter : cf::online::VideoPresenter {
    void Present(std::string_view, double seconds, std::function<void(bool)> done) override {
        shownSeconds = seconds;
        // Only the latest callback is kept, so a new request replaces the answer of the one
        // before.
        answer = std::move(done);
    }
    double shownSeconds = 0.0;
    std::function<void(bool)> answer;
};

TEST_F(GameAdsTest, WithAPresenterThePlayerWatchesOrSkips) {
    LocalAdService& service = Start(LocalAdOutcome::Done, true);
    HeldPresenter presenter;
    service.SetPresenter(&presenter);
    RewardScreen screen(*ads_);

    screen.Ask();
    RunFor(0.3);
    // An assertion that stops the test, because calling an empty std::function throws.
    ASSERT_TRUE(presenter.answer);
    EXPECT_GT(presenter.shownSeconds, 0.0);
    EXPECT_TRUE(screen.outcomes.empty()) << "the video is still playing";
    presenter.answer(false);
    EXPECT_EQ(screen.outcomes, std::vector<std::string>{"fail"}) << "skipped: no reward";
    presenter.answer(false);  // a second answer is ignored
    EXPECT_EQ(screen.outcomes.size(), 1u);

    screen.Ask();
    RunFor(0.3);
    presenter.answer(true);
    EXPECT_EQ(screen.outcomes, (std::vector<std::string>{"fail", "done"}));
}

// A handler removed during a raise is not called in it, and one added during a raise waits for the
// next. The second raise runs "first" again, which adds another "late"; only the one from the
// first raise is heard, giving first, late.
TEST(RewardEventTest, HandlersMayUnsubscribeOthersWhileRaised) {
    cf::online::RewardEvent event;
    std::vector<std::string> calls;
    // Captured by reference, since the id is assigned only after the first handler has been
    // subscribed.
    cf::online::RewardHandlerId second;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);
        event.Subscribe([&] { calls.push_back("late"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(RewardEventTest, ConcurrentSubscriptionsAreNotLost) {
    cf::online::RewardEvent event;
    constexpr int kThreads = 4;
    constexpr int kRounds = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                // Each round adds two handlers and removes one, so 4 threads of 200 rounds must
                // leave 800. A lost insertion or a shared id would change the count or make
                // Unsubscribe return false.
                const auto kept = event.Subscribe([] {});
                const auto dropped = event.Subscribe([] {});
                EXPECT_TRUE(event.Unsubscribe(dropped));
                (void)kept;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(event.Count(), static_cast<std::size_t>(kThreads * kRounds));
}

}  // namespace
