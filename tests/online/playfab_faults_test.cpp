#include <fstream>

#include <gmock/gmock.h>

#include "../platform/temp_dir.h"
#include "online/online_fixture.h"
#include "platform/http/url.h"
#include "play/level_results.h"

namespace cf::online::testing {
namespace {

using ::testing::HasSubstr;
using Fault = cf::testing::PlayFabServer::Fault;
using FaultKind = cf::testing::PlayFabServer::FaultKind;

class SignedInFixture : public OnlineFixture {
protected:
    void SetUp() override {
        LinkedPlayer("Mira", 12);
        controller->loginWithDeviceId();
        Settle();
        ASSERT_TRUE(controller->LoggedIn());
        base_ = static_cast<int>(server.Calls().size());
    }
    int CallsSince(const std::string& path) const {
        int count = 0;
        const auto calls = server.Calls();
        for (std::size_t i = static_cast<std::size_t>(base_); i < calls.size(); ++i) {
            count += calls[i].path == path ? 1 : 0;
        }
        return count;
    }
    int base_ = 0;
};

TEST_F(SignedInFixture, EveryFaultIsLoggedAndTheNextCallWorks) {
    struct Case {
        const char* name;
        Fault fault;
        const char* logged;
    };
    Fault malformed;
    malformed.kind = FaultKind::MalformedJson;
    Fault dropped;
    dropped.kind = FaultKind::Drop;
    const Case cases[] = {
        {"4xx", Fault(Server::ErrorFault(400, 1000, "InvalidParams")), "error 1000"},
        {"5xx", Fault(Server::ErrorFault(500, 1039, "UnknownError")), "error 1039"},
        {"1074", Fault(Server::ErrorFault(401, 1074, "NotAuthenticated")), "error 1074"},
        {"malformed", malformed, "error 3"},
        {"dropped", dropped, "error 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.FailNext("/Client/GetAccountInfo", c.fault);
        const int before = server.CountCalls("/Client/GetAccountInfo");
        controller->ClearCache();
        // GetAccountInfo is sent by the sign-in; send it again the way the sign-in does.
        controller->loginWithDeviceId();
        Settle();
        EXPECT_THAT(logged.Text(), HasSubstr(std::string("account info failed: ") + c.logged));
        // None of these is retried by the client.
        EXPECT_EQ(server.CountCalls("/Client/GetAccountInfo"), before + 1);
        EXPECT_EQ(controller->isDataReady, 1);
    }
}

TEST_F(SignedInFixture, SlowAnswerPastTheTimeoutIsAConnectionError) {
    controller.reset();
    PlayFabSettings settings = Settings();
    settings.requestTimeoutSeconds = 0.3;
    MakeController(settings);
    controller->loginWithDeviceId();
    Settle();
    server.FailNext("/Client/GetLeaderboard", Server::SlowFault(3.0), 3);
    controller->GetLeaderBoard("Level");
    Settle();
    EXPECT_EQ(CallsSince("/Client/GetLeaderboard"), 4);  // the refresh's, and 3 tries
    EXPECT_THAT(logged.Text(), HasSubstr("ConnectionError (2)"));
}

TEST_F(SignedInFixture, ThrottledCallWaitsForRetryAfterOnTheWallClock) {
    server.FailNext("/Client/UpdatePlayerStatistics", Server::ThrottleFault(3));
    controller->UpdatePlayerStatis(20, "Level");
    RunAnswers();
    EXPECT_EQ(CallsSince("/Client/UpdatePlayerStatistics"), 1);
    clock.Advance(2.9);
    RunAnswers();
    EXPECT_EQ(CallsSince("/Client/UpdatePlayerStatistics"), 1);
    clock.Advance(0.2);
    RunAnswers();
    EXPECT_EQ(CallsSince("/Client/UpdatePlayerStatistics"), 2);
    Settle();
    EXPECT_EQ(server.FindPlayer(controller->playfabid)->statistics.at("Level"), 20);
    EXPECT_THAT(logged.Text(), HasSubstr("User statistics updated"));
}

TEST_F(SignedInFixture, RetryableCodesBackOffAndOthersDoNot) {
    server.FailNext("/Client/UpdatePlayerStatistics",
                    Server::ErrorFault(400, 1133, "ConcurrentEditError"), 2);
    controller->UpdatePlayerStatis(21, "Level");
    RunAnswers();
    EXPECT_EQ(CallsSince("/Client/UpdatePlayerStatistics"), 1);
    clock.Advance(0.5);
    RunAnswers();
    EXPECT_EQ(CallsSince("/Client/UpdatePlayerStatistics"), 2);
    clock.Advance(0.9);
    RunAnswers();
    EXPECT_EQ(CallsSince("/Client/UpdatePlayerStatistics"), 2);
    clock.Advance(0.1);
    Settle();
    EXPECT_EQ(CallsSince("/Client/UpdatePlayerStatistics"), 3);
    EXPECT_EQ(server.FindPlayer(controller->playfabid)->statistics.at("Level"), 21);

    server.FailNext("/Client/UpdatePlayerStatistics",
                    Server::ErrorFault(400, 1082, "APINotEnabledForGameClientAccess"));
    controller->UpdatePlayerStatis(22, "Level");
    Settle();
    EXPECT_EQ(CallsSince("/Client/UpdatePlayerStatistics"), 4);
    EXPECT_THAT(logged.Text(), HasSubstr("APINotEnabledForGameClientAccess (1082, HTTP 400)"));
}

TEST_F(SignedInFixture, ARetryableCodeIsGivenUpAfterThreeRetries) {
    server.FailNext("/Client/GetAccountInfo", Server::ErrorFault(503, 1123, "ServiceUnavailable"),
                    10);
    controller->loginWithDeviceId();
    Settle();
    EXPECT_EQ(CallsSince("/Client/GetAccountInfo"), 1 + PlayFabClient::MaxRetries);
    EXPECT_THAT(logged.Text(), HasSubstr("account info failed: error 1123"));
}

TEST_F(SignedInFixture, LeaderboardRequestsAreTriedThreeTimesEach) {
    server.FailNext("/Client/GetLeaderboard", Server::ErrorFault(400, 1000, "InvalidParams"), 10);
    server.FailNext("/Client/GetLeaderboardAroundPlayer",
                    Server::ErrorFault(400, 1000, "InvalidParams"), 10);
    controller->ClearCache();
    controller->GetAllLeaderBoard();
    Settle();
    EXPECT_EQ(CallsSince("/Client/GetLeaderboard"), 3);
    EXPECT_EQ(CallsSince("/Client/GetLeaderboardAroundPlayer"), 3);
    EXPECT_EQ(controller->isDataReady, 0);
    EXPECT_EQ(controller->isUserDataReady, 0);
    EXPECT_EQ(controller->getTotalRankFailNum, 3);
    EXPECT_EQ(controller->getUserTotalRankFailNum, 3);
    EXPECT_FALSE(controller->totalRanks);
}

TEST_F(SignedInFixture, AnswerForAnUnknownStatisticIsIgnored) {
    controller->ClearCache();
    controller->GetLeaderBoard("Other");
    controller->GetUserRank("Other");
    Settle();
    EXPECT_EQ(controller->isDataReady, 0);
    EXPECT_EQ(controller->isUserDataReady, 0);
    EXPECT_FALSE(controller->totalRanks);
}

TEST_F(SignedInFixture, UploadSendsTheFileAndFinalizesIt) {
    cf::testing::TempDir dir;
    const auto path = dir.Path() / "save.json";
    std::ofstream(path) << "{\"coins\": 7}";
    controller->uploadSave("save.json", path.string());
    Settle();
    EXPECT_EQ(CallsSince("/File/InitiateFileUploads"), 1);
    EXPECT_EQ(CallsSince("/upload/E000000000000001/save.json"), 1);
    EXPECT_EQ(CallsSince("/File/FinalizeFileUploads"), 1);
    EXPECT_EQ(server.LiveFile(controller->playfabid, "save.json"), "{\"coins\": 7}");
}

TEST_F(SignedInFixture, PendingUploadIsAbortedAndStartedAgainOnce) {
    cf::testing::TempDir dir;
    const auto path = dir.Path() / "save.json";
    std::ofstream(path) << "v2";
    server.MarkUploadPending(controller->playfabid, "save.json");
    controller->uploadSave("save.json", path.string());
    Settle();
    EXPECT_EQ(CallsSince("/File/AbortFileUploads"), 1);
    EXPECT_EQ(CallsSince("/File/InitiateFileUploads"), 2);
    EXPECT_EQ(server.LiveFile(controller->playfabid, "save.json"), "v2");

    // Refused again after the abort: the second refusal is logged, not chased.
    server.MarkUploadPending(controller->playfabid, "save.json");
    server.FailNext("/File/InitiateFileUploads",
                    Server::ErrorFault(400, 1350, "EntityFileOperationPending"), 2);
    controller->uploadSave("save.json", path.string());
    Settle();
    EXPECT_EQ(CallsSince("/File/AbortFileUploads"), 2);
    EXPECT_EQ(CallsSince("/File/InitiateFileUploads"), 4);
    EXPECT_THAT(logged.Text(), HasSubstr("upload start failed"));
}

TEST_F(SignedInFixture, UploadOfAMissingFileSendsNothing) {
    controller->uploadSave("save.json", "/nonexistent/save.json");
    Settle();
    EXPECT_EQ(CallsSince("/File/InitiateFileUploads"), 0);
    EXPECT_THAT(logged.Text(), HasSubstr("cannot read /nonexistent/save.json"));
}

TEST_F(SignedInFixture, LevelStatisticIsPacedAndTheLastValueWins) {
    controller->ReportLevelReached(5);
    Settle();
    EXPECT_EQ(CallsSince("/Client/UpdatePlayerStatistics"), 1);
    // Within 10 s of the first post: held back, and only the newest value goes.
    controller->ReportLevelReached(6);
    controller->ReportLevelReached(7);
    RunAnswers();
    EXPECT_EQ(CallsSince("/Client/UpdatePlayerStatistics"), 1);
    Settle();
    EXPECT_EQ(CallsSince("/Client/UpdatePlayerStatistics"), 2);
    const auto calls = server.Calls();
    const auto last = std::find_if(calls.rbegin(), calls.rend(), [](const auto& call) {
        return call.path == "/Client/UpdatePlayerStatistics";
    });
    EXPECT_EQ(last->body["Statistics"][0]["StatisticName"], "Level");
    EXPECT_EQ(last->body["Statistics"][0]["Value"], 7);
    EXPECT_EQ(server.FindPlayer(controller->playfabid)->statistics.at("Level"), 7);
    // Each success refreshes the cache.
    EXPECT_EQ(CallsSince("/Client/GetLeaderboard"), 2);
    EXPECT_EQ(controller->totalRanks->front().StatValue, 7);
}

TEST_F(SignedInFixture, AWinThatRaisesNextLevelPostsIt) {
    store.SetInt("next_level", 4);
    play::RecordLevelUnlock(store, 4);
    play::RecordLevelUnlock(store, 2);  // an older level: nothing new to post
    Settle();
    EXPECT_EQ(CallsSince("/Client/UpdatePlayerStatistics"), 1);
    EXPECT_EQ(server.FindPlayer(controller->playfabid)->statistics.at("Level"), 5);
}

TEST(UrlRules, OnlyHttpsOrLoopbackHttpIsFetched) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://A1B2C.playfabapi.com/Client/GetLeaderboard", true},
        {"http://127.0.0.1:8080/Client/GetLeaderboard", true},
        {"http://127.3.4.5/x", true},
        {"http://localhost:1/x", true},
        {"http://[::1]:9/x", true},
        {"http://example.com/x", false},
        {"http://10.0.0.1/x", false},
        {"http://127.0.0.1.example.com/x", false},
        {"http://user:pw@127.0.0.1/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(http::RefusalReason(c.url).empty(), c.allowed) << c.url;
    }
    EXPECT_TRUE(http::IsAbsoluteHttpUrl("https://x.test/a.png"));
    EXPECT_FALSE(http::IsAbsoluteHttpUrl("/relative/a.png"));
}

}  // namespace
}  // namespace cf::online::testing
