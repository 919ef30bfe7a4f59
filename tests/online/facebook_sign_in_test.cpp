#include <gtest/gtest.h>

#include <fstream>

#include "facebook_fixture.h"
#include "online/facebook_dump.h"
#include "platform/render/runtime_sprites.h"
#include "ui/constants.h"

namespace cf::online::testing {
namespace {

using CodeState = cf::testing::FacebookServer::CodeState;

int LoginFBSuccess(const prefs::Preferences& store) {
    return store.GetInt(online::kLoginFBSuccessKey, 0);
}

class FacebookSignInTest : public FacebookFixture {};

TEST_F(FacebookSignInTest, DeviceFlowSignsInAndHandsTheIdentityToTheBackEnd) {
    MakeManager();
    const auto user = Player("Mira Sol");
    fbm->FBLogin();
    Answers();

    // The code and the address are shown; the popup's button opens the address.
    ASSERT_TRUE(fbm->Prompt().has_value());
    EXPECT_EQ(fbm->Prompt()->userCode, graph.LatestUserCode());
    EXPECT_EQ(fbm->State(), FacebookState::WaitingForPlayer);
    EXPECT_EQ(promptChanges, 1);
    fbm->OpenVerificationPage();
    EXPECT_EQ(links.opened, std::vector<std::string>{"https://www.facebook.com/device"});
    const auto login = graph.Calls().front();
    EXPECT_EQ(login.path, "/device/login");
    EXPECT_EQ(login.params.at("scope"), "public_profile,email");
    EXPECT_EQ(login.params.at("access_token"), std::string(kAppId) + "|" + kClientToken);

    // Polling keeps the server's interval: nothing before it, one poll at it, still pending.
    Wait(FBManager::kDefaultIntervalSeconds - 0.5);
    EXPECT_EQ(graph.CountCalls("/device/login_status"), 0);
    Wait(0.5);
    EXPECT_EQ(graph.CountCalls("/device/login_status"), 1);
    EXPECT_EQ(fbm->State(), FacebookState::WaitingForPlayer);

    graph.SetLatestCode(CodeState::Confirmed, user);
    Wait(FBManager::kDefaultIntervalSeconds);
    SettleAll();

    EXPECT_EQ(fbm->State(), FacebookState::SignedIn);
    EXPECT_FALSE(fbm->Prompt().has_value());
    EXPECT_EQ(promptChanges, 2);
    EXPECT_EQ(fbm->name, (std::vector<std::string>{"Mira", "Sol"}));
    EXPECT_EQ(fbm->userEmail, "mira@example.org");
    EXPECT_EQ(fbm->userId, "10001");
    EXPECT_EQ(fbm->ast, user.token);
    // The picture, asked as the design says, comes down as the 180 x 180 avatar.
    ASSERT_TRUE(fbm->fbImage.has_value());
    const render::Image* picture = render::runtime_sprites::Find(fbm->fbImage->sprite);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 180);
    EXPECT_EQ(picture->height, 180);
    EXPECT_EQ(picture->At(90, 90).b, 200);
    for (const auto& call : graph.Calls()) {
        if (call.path == "/me/picture") {
            EXPECT_EQ(call.params.at("type"), "square");
            EXPECT_EQ(call.params.at("width"), "180");
            EXPECT_EQ(call.params.at("height"), "180");
        }
        if (call.path == "/me") {
            EXPECT_EQ(call.params.at("fields"), "name,email");
        }
    }
    // The back end signed in with the token and the name with its trailing blank.
    EXPECT_TRUE(controller->LoggedIn());
    EXPECT_EQ(LoginFBSuccess(store), 1);
    EXPECT_EQ(controller->userName, "Mira Sol ");
    EXPECT_EQ(server.CountCalls("/Client/LoginWithFacebook"), 1);
    // The account's avatar (through the back end) reached the manager as well.
    EXPECT_EQ(
        FacebookDumpField(fbm.get()),
        (nlohmann::json{
            {"state", "signedIn"}, {"name", "Mira Sol"}, {"avatar", true}, {"picture", true}}));
    EXPECT_NE(logged.Text().find("no app link on the desktop"), std::string::npos);

    // Neither the user token nor the client token ever reached the log.
    EXPECT_EQ(logged.Text().find(user.token), std::string::npos);
    EXPECT_EQ(logged.Text().find(kClientToken), std::string::npos);
}

TEST_F(FacebookSignInTest, HowAShownCodeEnds) {
    struct Case {
        const char* what;
        CodeState state;
        FacebookState after;
        const char* logLine;
    };
    const Case cases[] = {
        {"declined", CodeState::Declined, FacebookState::SignedOut, "declined the sign-in"},
        {"slow down", CodeState::SlowDown, FacebookState::WaitingForPlayer, "slower polling"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeManager();
        fbm->FBLogin();
        Answers();
        graph.SetLatestCode(c.state);
        Wait(FBManager::kDefaultIntervalSeconds);
        EXPECT_EQ(fbm->State(), c.after);
        EXPECT_EQ(fbm->Prompt().has_value(), c.after == FacebookState::WaitingForPlayer);
        EXPECT_NE(logged.Text().find(c.logLine), std::string::npos);
        fbm->CancelLogin();
        controller.reset();
        fbm.reset();
    }
}

TEST_F(FacebookSignInTest, SlowDownDoublesTheInterval) {
    MakeManager();
    fbm->FBLogin();
    Answers();
    graph.SetLatestCode(CodeState::SlowDown);
    Wait(FBManager::kDefaultIntervalSeconds);
    ASSERT_EQ(graph.CountCalls("/device/login_status"), 1);
    Wait(2 * FBManager::kDefaultIntervalSeconds - 1);
    EXPECT_EQ(graph.CountCalls("/device/login_status"), 1);
    Wait(1);
    EXPECT_EQ(graph.CountCalls("/device/login_status"), 2);
}

TEST_F(FacebookSignInTest, AnExpiredCodeIsReplacedAFewTimesThenTheSignInEnds) {
    graph.SetCodeTiming(60, 5);
    MakeManager();
    fbm->FBLogin();
    Answers();
    const std::string first = fbm->Prompt()->userCode;

    // Told by the server: a fresh code is shown at once.
    graph.SetLatestCode(CodeState::Expired);
    Wait(5);
    ASSERT_TRUE(fbm->Prompt().has_value());
    EXPECT_NE(fbm->Prompt()->userCode, first);
    EXPECT_EQ(graph.CodesIssued(), 2);

    // Its own life runs out without a poll saying so: the next one.
    Wait(61);
    EXPECT_EQ(graph.CodesIssued(), 3);
    EXPECT_EQ(fbm->State(), FacebookState::WaitingForPlayer);

    Wait(61);
    EXPECT_EQ(graph.CodesIssued(), FBManager::kMaxCodes);
    EXPECT_EQ(fbm->State(), FacebookState::SignedOut);
    EXPECT_FALSE(fbm->Prompt().has_value());
    EXPECT_NE(logged.Text().find("expired 3 times"), std::string::npos);
    const int polls = graph.CountCalls("/device/login_status");
    Wait(60);
    EXPECT_EQ(graph.CountCalls("/device/login_status"), polls);
}

TEST_F(FacebookSignInTest, CancelStopsThePollingAndDropsALateAnswer) {
    MakeManager();
    const auto user = Player();
    fbm->FBLogin();
    Answers();
    graph.SetLatestCode(CodeState::Confirmed, user);
    fbm->CancelLogin();
    EXPECT_EQ(fbm->State(), FacebookState::SignedOut);
    EXPECT_FALSE(fbm->Prompt().has_value());
    Wait(30);
    EXPECT_EQ(graph.CountCalls("/device/login_status"), 0);
    EXPECT_FALSE(fbm->IsLoggedIn());
    EXPECT_NE(logged.Text().find("sign-in cancelled"), std::string::npos);
}

TEST_F(FacebookSignInTest, FailuresLeaveEverythingAsItWas) {
    // Refused device code, refused app token, a server's bad moment while polling, and a Graph
    // error on the profile: logged, nothing shown, nothing handed over.
    MakeManager();
    graph.FailNext("/device/login", 400, 190, 0);
    fbm->FBLogin();
    Answers();
    EXPECT_EQ(fbm->State(), FacebookState::SignedOut);
    EXPECT_EQ(promptChanges, 0);
    EXPECT_NE(logged.Text().find("device code refused: OAuthException 190"), std::string::npos);

    const auto user = Player();
    fbm->FBLogin();
    Answers();
    graph.UnavailableNext("/device/login_status");
    Wait(5);
    EXPECT_EQ(fbm->State(), FacebookState::WaitingForPlayer);
    EXPECT_NE(logged.Text().find("HTTP 503; polling on"), std::string::npos);

    graph.SetLatestCode(CodeState::Confirmed, user);
    graph.FailNext("/me", 400, 190, 460);
    Wait(5);
    SettleAll();
    EXPECT_EQ(fbm->State(), FacebookState::SignedIn);
    EXPECT_TRUE(fbm->name.empty());
    EXPECT_EQ(server.CountCalls("/Client/LoginWithFacebook"), 0);
    EXPECT_EQ(LoginFBSuccess(store), 0);
    EXPECT_NE(logged.Text().find("profile: OAuthException 190/460"), std::string::npos);
    EXPECT_EQ(logged.Text().find(user.token), std::string::npos);

    // Asked again while still holding the token: only the Graph calls and the hand-over run.
    const int codes = graph.CodesIssued();
    fbm->FBLogin();
    SettleAll();
    EXPECT_EQ(graph.CodesIssued(), codes);
    EXPECT_TRUE(controller->LoggedIn());
    EXPECT_EQ(LoginFBSuccess(store), 1);
}

TEST_F(FacebookSignInTest, WithoutNetworkOrSettingsNothingIsSent) {
    MakeManager();
    http.SetReachable(false);
    fbm->FBLogin();
    EXPECT_EQ(fbm->State(), FacebookState::SignedOut);
    EXPECT_TRUE(graph.Calls().empty());
    http.SetReachable(true);
    controller.reset();
    fbm.reset();

    MakeManager(FacebookSettings{});
    EXPECT_FALSE(fbm->IsActive());
    EXPECT_EQ(FacebookDumpField(fbm.get())["state"], "off");
    fbm->FBLogin();
    fbm->FacebookShare();
    EXPECT_TRUE(graph.Calls().empty());
    EXPECT_TRUE(links.opened.empty());
}

TEST_F(FacebookSignInTest, SignOutClearsTheSwitchAndTheBackEnd) {
    MakeManager();
    SignInThroughDevice(Player());
    ASSERT_TRUE(controller->LoggedIn());
    ASSERT_EQ(LoginFBSuccess(store), 1);

    fbm->Logout();
    EXPECT_FALSE(fbm->IsLoggedIn());
    EXPECT_EQ(fbm->State(), FacebookState::SignedOut);
    EXPECT_EQ(LoginFBSuccess(store), 0);
    EXPECT_FALSE(controller->LoggedIn());
}

TEST_F(FacebookSignInTest, ARefusedSignOutLeavesTheSwitchAndTheBackEndSignedIn) {
    // Signed in from an earlier run (the switch stored, the device signs in silently); a new
    // Facebook sign-in is under way when the player asks to sign out.
    MakeManager();
    LinkedPlayer();
    store.SetInt(online::kLoginFBSuccessKey, 1);
    controller->loginWithDeviceId();
    SettleAll();
    ASSERT_TRUE(controller->LoggedIn());
    fbm->FBLogin();
    Answers();
    ASSERT_EQ(fbm->State(), FacebookState::WaitingForPlayer);

    fbm->Logout();
    EXPECT_EQ(LoginFBSuccess(store), 1);
    EXPECT_TRUE(controller->LoggedIn());
    EXPECT_EQ(fbm->State(), FacebookState::WaitingForPlayer);
    EXPECT_NE(logged.Text().find("sign-out refused"), std::string::npos);

    fbm->CancelLogin();
    fbm->Logout();
    EXPECT_EQ(LoginFBSuccess(store), 0);
    EXPECT_FALSE(controller->LoggedIn());
}

TEST_F(FacebookSignInTest, TheBrowserTripPausesTheGameOnlyDuringASignIn) {
    MakeManager();
    fbm->OnVisibilityChanged(false);
    EXPECT_EQ(timeScale, 1.0f);
    fbm->FBLogin();
    Answers();
    fbm->OnVisibilityChanged(false);
    EXPECT_EQ(timeScale, 0.0f);
    fbm->OnVisibilityChanged(true);
    EXPECT_EQ(timeScale, 1.0f);
    fbm->OnVisibilityChanged(false);
    fbm->CancelLogin();
    EXPECT_EQ(timeScale, 1.0f);

    // A game that goes while the pause holds gets its scale back before the new one takes over.
    fbm->FBLogin();
    Answers();
    fbm->OnVisibilityChanged(false);
    float later = 1.0f;
    fbm->SetTimeScaleSetter([&later](float scale) { later = scale; });
    EXPECT_EQ(timeScale, 1.0f);
    fbm->OnVisibilityChanged(false);
    EXPECT_EQ(later, 0.0f);
    fbm->CancelLogin();
    EXPECT_EQ(later, 1.0f);
}

TEST_F(FacebookSignInTest, DialogsOpenInTheBrowserWithTheirTexts) {
    MakeManager();
    fbm->FacebookShare();
    fbm->FacebookGameRequets();
    ASSERT_EQ(links.opened.size(), 2u);
    const std::string& feed = links.opened[0];
    EXPECT_TRUE(feed.starts_with("https://www.facebook.com/dialog/feed?app_id=880011"));
    EXPECT_NE(feed.find("link=https%3A%2F%2Fstore.example%2Fcrumbfold&"), std::string::npos);
    EXPECT_NE(feed.find("description=I%20just%20play%20Skiprow"), std::string::npos);
    EXPECT_NE(feed.find("picture=https%3A%2F%2Fstore.example%2Fcrumbfold.png"), std::string::npos);
    const std::string& request = links.opened[1];
    EXPECT_TRUE(request.starts_with("https://www.facebook.com/dialog/apprequests?"));
    EXPECT_NE(request.find("message=Come%20and%20help%20me%20please"), std::string::npos);
    EXPECT_NE(request.find("title=Invite%20your%20friend"), std::string::npos);
    EXPECT_EQ(request.find(kClientToken), std::string::npos);
}

TEST(FacebookNames, GetNameByKind) {
    struct Case {
        const char* fullName;
        const char* first;
        const char* last;
        const char* full;
        const char* noSpaces;
    };
    const Case cases[] = {
        {"Mira", "Mira", "Mira", "Mira ", "Mira"},
        {"Mira Sol", "Mira", "Sol", "Mira Sol ", "MiraSol"},
        {"Ana Lu Ruiz", "Ana", "Ruiz", "Ana Lu Ruiz ", "AnaLuRuiz"},
        {"Ana  Lu", "Ana", "Lu", "Ana  Lu ", "AnaLu"},
    };
    FBManager manager(FBManager::Services{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullName);
        manager.OnUserLoginedWithFB(c.fullName);
        EXPECT_EQ(manager.GetName("first_name"), c.first);
        EXPECT_EQ(manager.GetName("last_name"), c.last);
        EXPECT_EQ(manager.GetName("full_name"), c.full);
        EXPECT_EQ(manager.GetName("full_name_no_spaces"), c.noSpaces);
        EXPECT_EQ(manager.GetName("nickname"), "");
    }
}

TEST(FacebookSettingsFile, MalformedFilesNameTheFieldAndTurnFacebookOff) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("cf_fb_settings_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* content;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"AppId": 12, "ClientToken": "x"})", "AppId: must be a string"},
        {R"({"AppId": "1"})", "ClientToken: empty"},
        {R"({"AppId": "1", "ClientToken": "x", "GraphBaseUrl": "http://graph.example/"})",
         "GraphBaseUrl"},
        {"[1, 2]", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        const auto file = dir / FacebookSettings::FileName;
        std::ofstream(file) << c.content;
        log::Capture capture;
        EXPECT_FALSE(LoadFacebookSettings(file).IsConfigured());
        EXPECT_NE(capture.Text().find(c.logged), std::string::npos) << capture.Text();
        EXPECT_EQ(capture.Text().find("\"x\""), std::string::npos);
    }
    std::ofstream(dir / FacebookSettings::FileName)
        << R"({"AppId": "1", "ClientToken": "secret", "ShareLink": "https://s.example/"})";
    const FacebookSettings ok = LoadFacebookSettings(dir / FacebookSettings::FileName);
    EXPECT_TRUE(ok.IsConfigured());
    EXPECT_EQ(ok.AppToken(), "1|secret");
    EXPECT_FALSE(LoadFacebookSettings(dir / "absent.json").IsConfigured());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace cf::online::testing
