#include "online/firebase_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "online/jsonl_analytics_transport.h"
#include "online/memory_analytics_transport.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace {

using namespace std::chrono_literals;
using cf::online::AnalyticsEvent;
using cf::online::FirebaseManager;
using cf::online::MemoryAnalyticsTransport;
using Params = std::vector<std::pair<std::string, std::string>>;

// 2025-03-14 08:00:00.250 UTC
std::chrono::system_clock::time_point FixedTime() {
    return std::chrono::sys_days{std::chrono::year{2025} / 3 / 14} + 8h + 250ms;
}

class FirebaseManagerTest : public ::testing::Test {
protected:
    void TearDown() override { manager_.reset(); }

    MemoryAnalyticsTransport& Start(std::optional<cf::online::DependencyResult> answer =
                                        cf::online::DependencyResult{true, {}}) {
        auto transport = std::make_unique<MemoryAnalyticsTransport>(answer);
        MemoryAnalyticsTransport& kept = *transport;
        manager_ = FirebaseManager::Create(std::move(transport), sequencer_, FixedTime, &store_);
        EXPECT_NE(manager_, nullptr);
        return kept;
    }

    cf::prefs::Preferences store_;
    cf::sequence::Sequencer sequencer_;
    std::unique_ptr<FirebaseManager> manager_;
};

TEST_F(FirebaseManagerTest, EachOperationSendsItsEventAndParameter) {
    MemoryAnalyticsTransport& sent = Start();
    struct Case {
        std::function<void()> send;
        const char* event;
        Params params;
    };
    using F = FirebaseManager;
    const Case cases[] = {
        {[] { F::LogFirstScreen("_levelScreen"); }, "first_loading_levelScreen", {}},
        {[] { F::LogFirstPlay("2"); }, "tut_level2", {}},
        {[] { F::LogFirstComplete("3"); }, "first_complete_level3", {}},
        {[] { F::LogPlayLevel("12"); }, "level_data", {{"play_level", "12"}}},
        {[] { F::LogCompleteLevel("12"); }, "level_data", {{"complete_level", "12"}}},
        {[] { F::LogNoMoveLevel("12"); }, "level_data", {{"outofmoves_level", "12"}}},
        {[] { F::LogFailLevel("12"); }, "level_data", {{"fail_level", "12"}}},
        {[] { F::LogStarLevel("7", 0); }, "level_data", {{"star0_level", "7"}}},
        {[] { F::LogStarLevel("7", 3); }, "level_data", {{"star3_level", "7"}}},
        {[] { F::LogScoreLevel("7", 1, 1250); }, "level_data", {{"score1_level", "7 1250"}}},
        {[] { F::LogScoreLevel("7", 2, 0); }, "level_data", {{"score2_level", "7 0"}}},
        {[] { F::LogUsePowerup("Hammer"); }, "level_data", {{"use_powerup", "Hammer"}}},
        {[] { F::LogWatchAds("Watch for free life"); },
         "level_data",
         {{"watch_ads", "Watch for free life"}}},
    };
    sent.TakeSent();
    for (const Case& c : cases) {
        c.send();
        const std::vector<AnalyticsEvent> events = sent.TakeSent();
        ASSERT_EQ(events.size(), 1u) << c.event;
        EXPECT_EQ(events[0].name, c.event);
        EXPECT_EQ(events[0].params, c.params) << c.event;
    }
}

TEST_F(FirebaseManagerTest, StarCountsOutsideZeroToThreeSendNothing) {
    MemoryAnalyticsTransport& sent = Start();
    sent.TakeSent();
    for (const int stars : {-1, 4}) {
        FirebaseManager::LogStarLevel("5", stars);
        FirebaseManager::LogScoreLevel("5", stars, 900);
    }
    EXPECT_TRUE(sent.Sent().empty());
}

TEST_F(FirebaseManagerTest, StartupWaitsForTheLibraryThenReportsTheFirstHomeScreenOnce) {
    MemoryAnalyticsTransport& sent = Start(std::nullopt);
    FirebaseManager::SetScreenName("LevelScreen");
    FirebaseManager::LogPlayLevel("1");
    sequencer_.Update(1.0f / 60);
    EXPECT_FALSE(FirebaseManager::firebaseInitialized());
    EXPECT_EQ(sent.CurrentScreen(), "") << "screen names wait for the library";
    ASSERT_EQ(sent.Sent().size(), 1u) << "events do not wait";
    EXPECT_EQ(sent.Sent()[0].screen, "");

    sent.AnswerDependencyCheck({true, {}});
    EXPECT_TRUE(FirebaseManager::firebaseInitialized());
    EXPECT_TRUE(sent.CollectionEnabled());
    sequencer_.Update(1.0f / 60);
    EXPECT_EQ(sent.CurrentScreen(), "HomeScreen");
    ASSERT_EQ(sent.Sent().size(), 2u);
    EXPECT_EQ(sent.Sent()[1].name, "first_loading_homeScreen");
    EXPECT_EQ(sent.Sent()[1].screen, "HomeScreen");
    EXPECT_EQ(store_.GetInt("first_homeScreen"), 1);

    // The next run of the same install does not report it again.
    manager_.reset();
    MemoryAnalyticsTransport& again = Start();
    sequencer_.Update(1.0f / 60);
    EXPECT_EQ(again.CurrentScreen(), "HomeScreen");
    EXPECT_TRUE(again.Sent().empty());
}

TEST_F(FirebaseManagerTest, UnavailableLibraryNeverSetsAScreenButStillTakesEvents) {
    cf::log::Capture capture;
    MemoryAnalyticsTransport& sent = Start(cf::online::DependencyResult{false, "missing"});
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_NE(capture.Text().find("missing"), std::string::npos);
    for (int frame = 0; frame < 10; ++frame) {
        sequencer_.Update(1.0f / 60);
    }
    FirebaseManager::SetScreenName("GameScreen");
    FirebaseManager::LogFailLevel("4");
    EXPECT_FALSE(FirebaseManager::firebaseInitialized());
    EXPECT_EQ(sent.CurrentScreen(), "");
    ASSERT_EQ(sent.Sent().size(), 1u);
    EXPECT_EQ(sent.Sent()[0].name, "level_data");
    EXPECT_FALSE(store_.Has("first_homeScreen"));
    EXPECT_TRUE(sequencer_.IsIdle()) << "the endless wait must not keep a run busy";
}

TEST_F(FirebaseManagerTest, OnlyTheFirstManagerServes) {
    MemoryAnalyticsTransport& first = Start();
    cf::log::Capture capture;
    auto secondTransport = std::make_unique<MemoryAnalyticsTransport>();
    MemoryAnalyticsTransport& second = *secondTransport;
    // Built directly, since Create gives null for a second manager and there would be no object to
    // ask. The constructor leaves the first manager in charge.
    FirebaseManager duplicate(std::move(secondTransport), sequencer_, FixedTime);
    EXPECT_FALSE(duplicate.IsInstance());
    EXPECT_EQ(FirebaseManager::Create(std::make_unique<MemoryAnalyticsTransport>(), sequencer_),
              nullptr);
    first.TakeSent();
    FirebaseManager::LogPlayLevel("9");
    EXPECT_EQ(first.Sent().size(), 1u);
    EXPECT_TRUE(second.Sent().empty());

    manager_.reset();
    // The duplicate is still alive here but is not promoted to the vacant place.
    EXPECT_EQ(FirebaseManager::instance(), nullptr);
    EXPECT_FALSE(FirebaseManager::firebaseInitialized());
    FirebaseManager::LogPlayLevel("9");  // nobody to send to: nothing happens
}

TEST_F(FirebaseManagerTest, EventsAreAppendedAsJsonLines) {
    cf::testing::TempDir dir;
    const auto file = dir.Path() / "analytics.jsonl";
    manager_ = FirebaseManager::Create(std::make_unique<cf::online::JsonlAnalyticsTransport>(file),
                                       sequencer_, FixedTime);
    // Sent before the first sequencer frame, so no screen has been set and the line holds null for
    // it.
    FirebaseManager::LogPlayLevel("12");
    sequencer_.Update(1.0f / 60);  // start-up: home screen
    FirebaseManager::SetScreenName("GameScreen");
    FirebaseManager::LogScoreLevel("12", 3, 4200);

    // The manager is still running while the file is read, so an event must have reached the file
    // without waiting for the manager to be destroyed.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    const std::vector<std::string> expected = {
        R"({"event":"level_data","params":{"play_level":"12"},"screen":null,"time":"2025-03-14T08:00:00.250Z"})",
        R"({"event":"first_loading_homeScreen","params":{},"screen":"HomeScreen","time":"2025-03-14T08:00:00.250Z"})",
        R"({"event":"level_data","params":{"score3_level":"12 4200"},"screen":"GameScreen","time":"2025-03-14T08:00:00.250Z"})",
    };
    EXPECT_EQ(lines, expected);

    FirebaseManager::ResetAnalyticsData();
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Passes the dependency check at once, so start-up succeeds and Send is the one call that fails.
struct ThrowingTransport : cf::online::AnalyticsTransport {
    void CheckDependencies(std::function<void(cf::online::DependencyResult)> done) override {
        done({true, {}});
    }
    void SetCollectionEnabled(bool) override {}
    void SetCurrentScreen(std::string_view) override {}
    std::string Send(const AnalyticsEvent&) override { throw std::runtime_error("socket closed"); }
    void ResetAnalyticsData() override {}
};

TEST_F(FirebaseManagerTest, TransportFailuresAreLoggedNotThrown) {
    cf::testing::TempDir dir;
    manager_ = FirebaseManager::Create(std::make_unique<cf::online::JsonlAnalyticsTransport>(
                                           dir.Path() / "missing" / "analytics.jsonl"),
                                       sequencer_, FixedTime);
    {
        cf::log::Capture capture;
        EXPECT_NO_THROW(FirebaseManager::LogPlayLevel("3"));
        EXPECT_EQ(capture.ErrorCount(), 1);
        EXPECT_NE(capture.Text().find("missing/analytics.jsonl"), std::string::npos)
            << capture.Text();
    }
    // Needed before the next Create: the right side of the assignment runs while the old manager
    // still holds the single place, and Create would return null.
    manager_.reset();
    manager_ = FirebaseManager::Create(std::make_unique<ThrowingTransport>(), sequencer_);
    cf::log::Capture capture;
    EXPECT_NO_THROW(FirebaseManager::LogFailLevel("3"));
    EXPECT_NE(capture.Text().find("socket closed"), std::string::npos) << capture.Text();
}

}  // namespace
