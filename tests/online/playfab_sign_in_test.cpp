#include <algorithm>

#include <gmock/gmock.h>

#include "online/online_fixture.h"
#include "ui/constants.h"

namespace cf::online::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(OnlineFixture, NeverLinkedDeviceFailsSilentSignInAndCreatesNothing) {
    MakeController().loginWithDeviceId();
    Settle();

    EXPECT_THAT(Paths(), ElementsAre("/Client/LoginWithAndroidDeviceID"));
    const auto body = server.Calls().front().body;
    EXPECT_EQ(body["CreateAccount"], false);
    EXPECT_EQ(body["AndroidDeviceId"], controller->ReturnMobileID());
    EXPECT_EQ(body["TitleId"], "LOCAL");
    EXPECT_THAT(logged.Text(), HasSubstr("silent sign-in failed: error 1001"));
    EXPECT_FALSE(controller->LoggedIn());
    EXPECT_EQ(server.DeviceOwner(controller->ReturnMobileID()), "");
}

TEST_F(OnlineFixture, SilentSignInOfReturningPlayerFetchesAccountLeaderboardAndFiles) {
    const std::string id = LinkedPlayer("Mira", 12);
    server.PutFile(id, "save.json", "{\"next_level\": 12}");
    server.PutFile(id, "notes.txt", "second");
    store.SetInt("next_level", 3);
    controller->loginWithDeviceId();
    RunAnswers();

    // The table waits 1.5 s of wall clock after the own row was asked for.
    EXPECT_EQ(server.CountCalls("/Client/GetLeaderboardAroundPlayer"), 1);
    EXPECT_EQ(server.CountCalls("/Client/GetLeaderboard"), 0);
    clock.Advance(1.4);
    RunAnswers();
    EXPECT_EQ(server.CountCalls("/Client/GetLeaderboard"), 0);
    Settle();

    const auto paths = Paths();
    EXPECT_EQ(paths.front(), "/Client/LoginWithAndroidDeviceID");
    for (const char* expected :
         {"/Client/GetAccountInfo", "/Client/GetLeaderboardAroundPlayer", "/Client/GetLeaderboard",
          "/File/GetFiles", "/files/E000000000000001/save.json",
          "/files/E000000000000001/notes.txt"}) {
        EXPECT_EQ(std::count(paths.begin(), paths.end(), expected), 1) << expected;
    }
    EXPECT_EQ(controller->playfabid, id);
    EXPECT_EQ(controller->entityId, "E000000000000001");
    EXPECT_EQ(controller->entityType, "title_player_account");
    EXPECT_TRUE(controller->LoggedIn());

    // Auth headers: the ticket on client calls, the entity token on file calls.
    for (const auto& call : server.Calls()) {
        if (call.path.rfind("/Client/Get", 0) == 0) {
            EXPECT_TRUE(call.hadSessionTicket) << call.path;
        }
        if (call.path.rfind("/File/", 0) == 0) {
            EXPECT_TRUE(call.hadEntityToken) << call.path;
            EXPECT_EQ(call.body["Entity"]["Id"], "E000000000000001");
        }
        EXPECT_TRUE(call.method != "POST" || call.contentType == "application/json") << call.path;
    }
    const auto own = server.Calls();
    const auto around = std::find_if(own.begin(), own.end(), [](const auto& call) {
        return call.path == "/Client/GetLeaderboardAroundPlayer";
    });
    EXPECT_EQ(around->body["MaxResultsCount"], 1);
    EXPECT_EQ(around->body["PlayFabId"], id);
    for (const char* shown :
         {"ShowAvatarUrl", "ShowStatistics", "ShowDisplayName", "ShowLinkedAccounts"}) {
        EXPECT_EQ(around->body["ProfileConstraints"][shown], true) << shown;
    }

    // Cloud files in the order the server listed them, only in the log.
    const std::string& text = logged.Text();
    EXPECT_LT(text.find("cloud file save.json: {\"next_level\": 12}"),
              text.find("cloud file notes.txt: second"));
    EXPECT_EQ(store.GetInt("next_level"), 3);

    ASSERT_TRUE(controller->userTotalRank);
    EXPECT_EQ(controller->userTotalRank->StatValue, 12);
    ASSERT_TRUE(controller->totalRanks);
    EXPECT_EQ(controller->totalRanks->size(), 1u);
    EXPECT_EQ(controller->isDataReady, 1);
    EXPECT_EQ(controller->isUserDataReady, 1);

    // No credential reaches the log.
    EXPECT_THAT(text, Not(HasSubstr("-ticket-")));
    EXPECT_THAT(text, Not(HasSubstr("entity-")));
}

TEST_F(OnlineFixture, FacebookSignInOfNewPlayerSetsUpTheAccountAndSignsInSilently) {
    server.AddFacebookToken("fb-token", "1234567890", "Mira Holt");
    MakeController().OnFacebookLogin("mira@example.com", "Mira Holt", "1234567890", "fb-token");
    Settle();

    const auto calls = server.Calls();
    const auto find = [&](const std::string& path) {
        return std::find_if(calls.begin(), calls.end(),
                            [&](const auto& call) { return call.path == path; });
    };
    ASSERT_NE(find("/Client/LoginWithFacebook"), calls.end());
    EXPECT_EQ(find("/Client/LoginWithFacebook")->body["CreateAccount"], true);
    EXPECT_EQ(find("/Client/LoginWithFacebook")->body["AccessToken"], "fb-token");
    const auto add = find("/Client/AddUsernamePassword");
    ASSERT_NE(add, calls.end());
    EXPECT_EQ(add->body["Username"], "fb1234567890");
    EXPECT_EQ(add->body["Email"], "mira@example.com");
    EXPECT_GE(add->body["Password"].get<std::string>().size(), 16u);
    EXPECT_EQ(find("/Client/UpdateUserTitleDisplayName")->body["DisplayName"], "Mira Holt");
    EXPECT_EQ(find("/Client/UpdateAvatarUrl")->body["ImageUrl"],
              server.BaseUrl() + "/graph/1234567890/picture?type=large");
    EXPECT_EQ(find("/Client/LinkAndroidDeviceID")->body["ForceLink"], true);
    // A brand-new account has no files to list: only the silent sign-in after it (to an account
    // that now exists) asks for them.
    EXPECT_EQ(server.CountCalls("/File/GetFiles"), 1);
    const auto deviceLogin = find("/Client/LoginWithAndroidDeviceID");
    EXPECT_LT(deviceLogin - calls.begin(), find("/File/GetFiles") - calls.begin());
    EXPECT_EQ(store.GetInt(online::kLoginFBSuccessKey), 1);

    // The device is linked now, so the silent sign-in that follows succeeds and refreshes the
    // leaderboard; the account info names the Facebook user.
    EXPECT_EQ(server.CountCalls("/Client/LoginWithAndroidDeviceID"), 1);
    EXPECT_EQ(server.CountCalls("/Client/GetLeaderboard"), 1);
    EXPECT_FALSE(social.names.empty());
    EXPECT_EQ(social.names.front(), "Mira Holt");
    EXPECT_EQ(controller->userEmail, "mira@example.com");
    EXPECT_EQ(controller->userId, "1234567890");
    EXPECT_THAT(logged.Text(), HasSubstr("Facebook id 1234567890"));
}

TEST_F(OnlineFixture, ReturningFacebookPlayerGetsFilesAndANonSquareAvatarWhole) {
    Server::Player player;
    player.displayName = "Ada";
    player.facebookId = "777";
    player.facebookName = "Ada Lane";
    const std::string id = server.AddPlayer(player);
    server.AddFacebookToken("fb-777", "777", "Ada Lane");
    server.ServeImage("/graph/777/picture", cf::testing::EncodeJpeg(40, 24, 200, 30, 30),
                      "image/jpeg");
    MakeController().OnFacebookLogin("ada@example.com", "Ada Lane", "777", "fb-777");
    Settle();

    EXPECT_GE(server.CountCalls("/File/GetFiles"), 1);
    ASSERT_FALSE(social.images.empty());
    EXPECT_EQ(social.images.front().width, 40);
    EXPECT_EQ(social.images.front().height, 24);
    EXPECT_EQ(server.FindPlayer(id)->avatarUrl, server.BaseUrl() + "/graph/777/picture?type=large");
}

TEST_F(OnlineFixture, AvatarDownloadWhileOfflineEndsAtOnce) {
    http.SetReachable(false);
    bool called = false;
    DownloadAvatar(http, server.BaseUrl() + "/avatars/a.png",
                   [&](const AvatarSprite&) { called = true; });
    EXPECT_EQ(http.InFlight(), 0);
    EXPECT_FALSE(called);
    EXPECT_EQ(server.CountCalls("/avatars/a.png"), 0);
}

TEST_F(OnlineFixture, DeviceIdIsMadeOnceAndKept) {
    const std::string first = MakeController().ReturnMobileID();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(controller->ReturnMobileID(), first);
    EXPECT_EQ(store.GetString(PlayFabController::DeviceIdKey), first);
}

TEST_F(OnlineFixture, LogOutForgetsTheSignIn) {
    LinkedPlayer();
    controller->loginWithDeviceId();
    Settle();
    ASSERT_TRUE(controller->LoggedIn());
    controller->LogOut();
    EXPECT_FALSE(controller->LoggedIn());
    const int before = static_cast<int>(server.Calls().size());
    controller->GetUserRank("Level");
    Settle();
    EXPECT_EQ(static_cast<int>(server.Calls().size()), before);
}

TEST_F(OnlineFixture, WithoutATitleTheControllerStaysOffAndSaysSoOnce) {
    PlayFabSettings none;
    MakeController(none).loginWithDeviceId();
    EXPECT_FALSE(controller->IsActive());
    EXPECT_TRUE(controller->IsInstance());
    controller->Poll();
    EXPECT_TRUE(server.Calls().empty());
    EXPECT_EQ(controller->leaderBoardStatis, std::vector<std::string>{"Level"});
}

TEST_F(OnlineFixture, ASecondControllerStaysInert) {
    LinkedPlayer();
    PlayFabController second({&http, Settings(), nullptr, [this] { return clock.Now(); }});
    EXPECT_FALSE(second.IsInstance());
    EXPECT_FALSE(second.IsActive());
    second.loginWithDeviceId();
    EXPECT_EQ(http.InFlight(), 0);
    EXPECT_EQ(PlayFabController::Instance(), controller.get());
}

TEST_F(OnlineFixture, UnlinkLogsTheResultOrTheCode) {
    Server::Player player;
    player.facebookId = "5";
    const std::string id = server.AddPlayer(player);
    server.LinkDevice(DeviceId(), id);
    controller->loginWithDeviceId();
    Settle();
    controller->UnlinkFbAcount();
    Settle();
    EXPECT_THAT(logged.Text(), HasSubstr("Facebook account unlinked"));
    controller->UnlinkFbAcount();
    Settle();
    EXPECT_THAT(logged.Text(), HasSubstr("Facebook unlink failed: error 1014"));
}

}  // namespace
}  // namespace cf::online::testing
