#include "online/analytics_uploader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "online/jsonl_analytics_transport.h"
#include "online/measurement_protocol.h"
#include "online_fixture.h"
#include "platform/http/curl_http_client.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "support/collector/collector_server.h"

extern char** environ;

namespace cf::online {
namespace {

using testing::ManualClock;

constexpr const char* kSecret = "mp-secret-91c2";

std::filesystem::path ScratchDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("cf_analytics_" + name + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

MeasurementSettings SettingsFor(const cf::testing::CollectorServer& collector) {
    MeasurementSettings settings;
    settings.measurementId = "G-TEST123";
    settings.apiSecret = kSecret;
    settings.collectUrl = collector.CollectUrl();
    settings.requestTimeoutSeconds = 5.0;
    return settings;
}

std::vector<std::string> PlayLevels(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> levels;
    for (const auto& event : events) {
        levels.push_back(event["params"].value("play_level", std::string("?")));
    }
    return levels;
}

std::vector<std::string> Levels(int from, int to) {
    std::vector<std::string> levels;
    for (int i = from; i <= to; ++i) {
        levels.push_back(std::to_string(i));
    }
    return levels;
}

class AnalyticsUploaderTest : public ::testing::Test {
protected:
    AnalyticsUploaderTest()
        : dir_(ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name())),
          queue_(dir_ / kAnalyticsFileName) {
        EXPECT_TRUE(collector.Start());
    }
    ~AnalyticsUploaderTest() override {
        uploader.reset();
        std::filesystem::remove_all(dir_);
    }

    AnalyticsUploader& Make(MeasurementSettings settings, std::uint64_t compactAfter = 1 << 20) {
        uploader = std::make_unique<AnalyticsUploader>(AnalyticsUploader::Services{
            &http, std::move(settings), queue_, [this] { return clock.Now(); },
            [] { return std::chrono::system_clock::now(); }, compactAfter, &store});
        return *uploader;
    }
    AnalyticsUploader& Make() { return Make(SettingsFor(collector)); }

    // Events as the game records them: "level_data" with play_level = from..to.
    void Record(int from, int to) {
        for (int i = from; i <= to; ++i) {
            AnalyticsEvent event{"level_data",
                                 {{"play_level", std::to_string(i)}},
                                 "GameScreen",
                                 std::chrono::system_clock::now()};
            ASSERT_EQ(queue.Send(event), "");
        }
    }

    // Answers only, the wall clock where it is.
    void Answers() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        uploader->Poll();
        while (uploader->RequestUnderWay() && std::chrono::steady_clock::now() < limit) {
            http.WaitForAnswer(std::chrono::milliseconds(200));
            uploader->Poll();
        }
    }

    // Until the queue is empty, retries waited out on the manual clock.
    void Drain() {
        for (int step = 0; step < 200; ++step) {
            Answers();
            if (uploader->EventsWaiting() == 0) {
                return;
            }
            clock.Advance(std::max(0.0, uploader->SecondsToNextWait()));
        }
        ADD_FAILURE() << "the queue did not drain";
    }

    std::filesystem::path dir_;
    prefs::Preferences store;
    std::filesystem::path queue_;
    cf::testing::CollectorServer collector;
    http::CurlHttpClient http;
    ManualClock clock;
    JsonlAnalyticsTransport queue{queue_};
    std::unique_ptr<AnalyticsUploader> uploader;
    log::Capture logged;
};

TEST_F(AnalyticsUploaderTest, EventsLeaveOnceInOrderInBatchesWithinTheLimits) {
    Record(1, 60);
    Make();
    EXPECT_EQ(uploader->EventsWaiting(), 60);
    Drain();

    const auto requests = collector.Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body["events"].size(), 25u);
    EXPECT_EQ(requests[1].body["events"].size(), 25u);
    EXPECT_EQ(requests[2].body["events"].size(), 10u);
    EXPECT_EQ(PlayLevels(collector.AcceptedEvents()), Levels(1, 60));
    EXPECT_EQ(requests[0].query.at("measurement_id"), "G-TEST123");
    EXPECT_EQ(requests[0].query.at("api_secret"), kSecret);
    const auto& event = requests[0].body["events"][0];
    EXPECT_EQ(event["name"], "level_data");
    EXPECT_EQ(event["params"]["screen"], "GameScreen");
    EXPECT_TRUE(event["params"].contains("session_id"));
    EXPECT_TRUE(event["params"].contains("engagement_time_msec"));
    EXPECT_TRUE(event["timestamp_micros"].is_number_integer());

    // One client id for the install, stored, the same after a restart; a restart sends nothing
    // already accepted, only what came after.
    const std::string clientId = requests[0].body["client_id"];
    EXPECT_EQ(store.GetString(AnalyticsUploader::ClientIdKey), clientId);
    uploader.reset();
    Record(61, 62);
    Make();
    Drain();
    ASSERT_EQ(collector.Requests().size(), 4u);
    EXPECT_EQ(collector.Requests()[3].body["client_id"], clientId);
    EXPECT_EQ(PlayLevels(collector.AcceptedEvents()), Levels(1, 62));
}

TEST_F(AnalyticsUploaderTest, AFailingCollectorLosesNothingAndIsAskedAgainWithBackOff) {
    Record(1, 3);
    collector.FailNext(503, 3);
    Make();
    Answers();
    ASSERT_EQ(collector.Requests().size(), 1u);
    // 1 s, then 2 s, then 4 s between attempts; nothing sooner.
    for (const double wait : {1.0, 2.0, 4.0}) {
        const std::size_t before = collector.Requests().size();
        clock.Advance(wait - 0.01);
        Answers();
        EXPECT_EQ(collector.Requests().size(), before);
        clock.Advance(0.01);
        Answers();
        EXPECT_EQ(collector.Requests().size(), before + 1);
    }
    EXPECT_EQ(uploader->EventsWaiting(), 0);
    EXPECT_EQ(PlayLevels(collector.AcceptedEvents()), Levels(1, 3));
    EXPECT_NE(logged.Text().find("HTTP 503; again in 1 s"), std::string::npos);
    EXPECT_EQ(logged.Text().find(kSecret), std::string::npos);

    // A slow collector: the request waits, no second one is sent meanwhile.
    Record(4, 4);
    collector.HoldNext();
    uploader->Poll();
    ASSERT_TRUE(collector.WaitForRequests(5, std::chrono::seconds(10)));
    uploader->Poll();
    EXPECT_EQ(uploader->EventsWaiting(), 1);
    collector.Release();
    Answers();
    EXPECT_EQ(collector.Requests().size(), 5u);
    EXPECT_EQ(PlayLevels(collector.AcceptedEvents()), Levels(1, 4));
}

TEST_F(AnalyticsUploaderTest, SwitchedOffNothingIsSentNotEvenLater) {
    AnalyticsUploader::SetSendingEnabled(store, false);
    Make();
    Record(1, 5);
    Drain();
    EXPECT_EQ(uploader->EventsWaiting(), 0);
    EXPECT_TRUE(collector.Requests().empty());

    AnalyticsUploader::SetSendingEnabled(store, true);
    Record(6, 7);
    Drain();
    EXPECT_EQ(PlayLevels(collector.AcceptedEvents()), Levels(6, 7));
    // The file still holds everything the game reported.
    std::ifstream in(queue_);
    int lines = 0;
    for (std::string line; std::getline(in, line);) {
        ++lines;
    }
    EXPECT_EQ(lines, 7);
}

TEST_F(AnalyticsUploaderTest, AFullySentQueuePastItsLimitIsEmptiedWithoutResending) {
    const auto mark = [this] {
        std::ifstream in(queue_.string() + AnalyticsUploader::MarkFileSuffix);
        std::string text;
        std::getline(in, text);
        return text;
    };
    Record(1, 10);
    Make(SettingsFor(collector), 500);
    Drain();
    EXPECT_EQ(std::filesystem::file_size(queue_), 0u);
    EXPECT_EQ(mark().substr(0, 2), "0 ");

    // Below the limit the file is kept.
    Record(11, 11);
    Drain();
    EXPECT_GT(std::filesystem::file_size(queue_), 0u);
    EXPECT_EQ(mark().substr(0, mark().find(' ')),
              std::to_string(std::filesystem::file_size(queue_)));

    // Killed between replacing the file and setting the mark back: the stale mark names the old
    // file, and the next run sends everything the new one holds.
    uploader.reset();
    std::filesystem::rename(queue_, dir_ / "old");
    Record(12, 13);
    Make(SettingsFor(collector), 500);
    Drain();
    EXPECT_EQ(PlayLevels(collector.AcceptedEvents()), Levels(1, 13));
}

TEST_F(AnalyticsUploaderTest, TheSentMarkIsReadInBothFormsAndRefusedWhenDamaged) {
    Record(1, 2);
    const std::uint64_t oneLine = std::filesystem::file_size(queue_) / 2;
    struct Case {
        std::string mark;
        std::uint64_t accepted;
    };
    const Case cases[] = {
        {std::to_string(oneLine), oneLine},  // written before the mark named its file
        {"12x", 0},
        {std::to_string(oneLine) + " 1", 0},  // counts in another file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        std::ofstream(queue_.string() + AnalyticsUploader::MarkFileSuffix) << c.mark;
        Make();
        EXPECT_EQ(uploader->AcceptedOffset(), c.accepted);
    }
}

TEST_F(AnalyticsUploaderTest, OfflineTheQueueWaitsForTheNetwork) {
    Make();
    http.SetReachable(false);
    Record(1, 3);
    for (int frame = 0; frame < 5; ++frame) {
        uploader->Poll();
    }
    EXPECT_TRUE(collector.Requests().empty());
    EXPECT_EQ(uploader->EventsWaiting(), 3);
    http.SetReachable(true);
    Drain();
    EXPECT_EQ(collector.Requests().size(), 1u);
    EXPECT_EQ(PlayLevels(collector.AcceptedEvents()), Levels(1, 3));
}

TEST_F(AnalyticsUploaderTest, WithoutSettingsEventsStayLocal) {
    Record(1, 2);
    Make(MeasurementSettings{});
    EXPECT_FALSE(uploader->IsActive());
    uploader->Poll();
    EXPECT_TRUE(collector.Requests().empty());
    EXPECT_NE(logged.Text().find("events stay local"), std::string::npos);
}

TEST_F(AnalyticsUploaderTest, DamagedAndUnfinishedLinesAreHandled) {
    Record(1, 1);
    {
        std::ofstream out(queue_, std::ios::app);
        out << "{\"event\": \"level_d\n";  // cut by a crash
        out << R"({"event":"level_data","params":{"play_level":"old"},"screen":null,)"
            << R"("time":"2020-01-01T00:00:00.000Z"})"
            << "\n";
    }
    Record(2, 2);
    {
        std::ofstream out(queue_, std::ios::app);
        out << R"({"event":"level_data","params":{"play_level":"9"})";  // still being written
    }
    Make();
    Drain();
    EXPECT_EQ(PlayLevels(collector.AcceptedEvents()), (std::vector<std::string>{"1", "2"}));
    EXPECT_NE(logged.Text().find("not an analytics line"), std::string::npos);
    EXPECT_NE(logged.Text().find("older than the collector accepts"), std::string::npos);
    // The unfinished line waits for its end.
    EXPECT_EQ(uploader->EventsWaiting(), 0);
    {
        std::ofstream out(queue_, std::ios::app);
        out << R"(,"screen":null,"time":")" << UtcTimestamp(std::chrono::system_clock::now())
            << "\"}\n";
    }
    Drain();
    EXPECT_EQ(PlayLevels(collector.AcceptedEvents()), (std::vector<std::string>{"1", "2", "9"}));
}

TEST(MeasurementNames, KeptWithinTheNamingRules) {
    using namespace measurement;
    struct Case {
        const char* given;
        const char* event;
        const char* param;
    };
    const Case cases[] = {
        {"level_data", "level_data", "level_data"},
        {"first_loading_homeScreen", "first_loading_homeScreen", "first_loading_homeScreen"},
        {"tut_level3", "tut_level3", "tut_level3"},
        {"3rd level", "e_3rd_level", "p_3rd_level"},
        {"error", "game_error", "error"},
        {"firebase_screen", "game_firebase_screen", "p_firebase_screen"},
        {"_x", "game__x", "p__x"},
        {"session_id", "session_id", "p_session_id"},
        {"a-very-long-name-that-goes-well-past-forty-chars",
         "a_very_long_name_that_goes_well_past_for", "a_very_long_name_that_goes_well_past_for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(EventName(c.given), c.event);
        EXPECT_EQ(ParamName(c.given), c.param);
    }
    EXPECT_EQ(ParamValue(std::string(150, 'a')).size(), 100u);
    // 99 ASCII characters and then a two-byte one: 100 characters, not cut inside it.
    const std::string mixed = std::string(99, 'a') + "\xC3\xA9" + "bc";
    EXPECT_EQ(ParamValue(mixed), std::string(99, 'a') + "\xC3\xA9");
}

// The game killed while a request is with the collector: nothing was marked sent, and the next
// run sends every event, once, in order.
TEST_F(AnalyticsUploaderTest, AKillMidSendLosesNothing) {
    Record(1, 10);
    collector.HoldNext();
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args = {
        exe, "--gtest_filter=AnalyticsUploaderChild.DISABLED_SendsUntilKilled",
        "--gtest_also_run_disabled_tests"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        env.emplace_back(*e);
    }
    env.push_back("CF_ANALYTICS_QUEUE=" + queue_.string());
    env.push_back("CF_ANALYTICS_COLLECTOR=" + collector.CollectUrl());
    std::vector<char*> argv, envp;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    for (auto& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    // The child's own test report would only clutter this one's.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, exe.c_str(), &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    ASSERT_EQ(spawned, 0);
    const bool reached = collector.WaitForRequests(1, std::chrono::seconds(30));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(reached);
    EXPECT_TRUE(WIFSIGNALED(status));
    collector.Release();

    Make();
    EXPECT_EQ(uploader->AcceptedOffset(), 0u);
    EXPECT_EQ(uploader->EventsWaiting(), 10);
    Drain();
    const auto requests = collector.Requests();
    ASSERT_EQ(requests.size(), 2u);
    std::vector<nlohmann::json> after(requests[1].body["events"].begin(),
                                      requests[1].body["events"].end());
    EXPECT_EQ(PlayLevels(after), Levels(1, 10));
}

// Run only by the kill test, in a process of its own.
TEST(AnalyticsUploaderChild, DISABLED_SendsUntilKilled) {
    const char* queue = std::getenv("CF_ANALYTICS_QUEUE");
    const char* url = std::getenv("CF_ANALYTICS_COLLECTOR");
    if (!queue || !url) {
        GTEST_SKIP() << "only run by AKillMidSendLosesNothing";
    }
    http::CurlHttpClient http;
    MeasurementSettings settings;
    settings.measurementId = "G-TEST123";
    settings.apiSecret = kSecret;
    settings.collectUrl = url;
    AnalyticsUploader uploader(AnalyticsUploader::Services{&http, settings, queue});
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < limit) {
        uploader.Poll();
        http.WaitForAnswer(std::chrono::milliseconds(100));
    }
}

}  // namespace
}  // namespace cf::online
