// crumbfold-sim app against the local Graph and PlayFab servers: the home screen's Facebook button
// runs the device sign-in, its popup's buttons, and the dumps show what the player would see. The
// script's `clock` lets the wall clock pass for the polling; the Graph server plays the player in
// the browser from a plan, since the script runs on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim_app_runner.h"
#include "platform/prefs/preferences.h"
#include "support/facebook/facebook_server.h"
#include "support/playfab/playfab_server.h"

namespace cf::sim {
namespace {

using nlohmann::json;
using Graph = cf::testing::FacebookServer;
using CodeState = Graph::CodeState;

constexpr const char* kAppId = "880011";
constexpr const char* kClientToken = "client-secret-7f3a";
constexpr const char* kAddress = "https://www.facebook.com/device";

// The button, then the first code on show.
constexpr const char* kShowCode =
    "press HomeScreen facebook\n"
    "settle\n"
    "dump\n";
// One polling interval of the server's (5 s) passes, and what it brings.
constexpr const char* kNextPoll =
    "clock +5\n"
    "settle\n"
    "wait 1.1\n"  // the home screen's button looks again every second
    "settle\n"
    "dump\n";

class SimFacebook : public ::testing::Test {
protected:
    SimFacebook() {
        EXPECT_TRUE(backend.Start());
        EXPECT_TRUE(graph.Start());
        player.id = "10001";
        player.name = "Mira Sol";
        player.email = "mira@example.org";
        player.picturePng = cf::testing::EncodePng(200, 200, 40, 90, 200);
        player.token = "EAAuser-token-55aa";
        backend.AddFacebookToken(player.token, player.id, player.name);
        // The avatar address the back end keeps for a Facebook player.
        backend.ServeImage("/graph/" + player.id + "/picture", player.picturePng, "image/png");

        dataDir = std::filesystem::temp_directory_path() /
                  ("crumbfold-sim-facebook-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir / "facebook.json") << json{
            {"AppId", kAppId},
            {"ClientToken", kClientToken},
            {"GraphBaseUrl", graph.BaseUrl()}}.dump();
    }
    ~SimFacebook() override { std::filesystem::remove_all(dataDir); }

    using Output = testing::SimAppOutput;

    Output App(const std::string& script) {
        return testing::RunSimApp(script,
                                  {"--data-dir", dataDir.string(), "--backend", backend.BaseUrl()});
    }

    int StoredInt(const std::string& key) {
        prefs::Preferences stored(dataDir / prefs::FileName);
        return stored.GetInt(key, -1);
    }

    static bool PopupOpen(const json& dump) {
        for (const json& name : dump["popups"]) {
            if (name == "FacebookLoginPopup") {
                return true;
            }
        }
        return false;
    }

    cf::testing::PlayFabServer backend;
    Graph graph{kAppId, kClientToken};
    Graph::User player;
    std::filesystem::path dataDir;
};

TEST_F(SimFacebook, DeviceSignInShowsTheCodeSignsInAndSignsOut) {
    // The player types the code in while the game has polled it once.
    graph.PlanCodes({{.pendingPolls = 1, .then = CodeState::Confirmed, .user = player}});
    const Output run = App(std::string(kShowCode) + kNextPoll + kNextPoll +
                           // Signed in, the button first signs in again silently, then signs out.
                           "press HomeScreen facebook\n"
                           "settle\n"
                           "press HomeScreen facebook\n"
                           "settle\n"
                           "wait 1.1\n"
                           "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 5u) << run.err;

    const json& shown = run.lines[0];
    EXPECT_EQ(shown["facebook"]["state"], "waitingForPlayer");
    EXPECT_TRUE(PopupOpen(shown)) << shown["popups"];
    EXPECT_EQ(shown["facebookLogin"],
              json({{"code", graph.LatestUserCode()}, {"address", kAddress}}));
    EXPECT_EQ(shown["home"]["facebookButton"], "signedOut");

    const json& pending = run.lines[1];
    EXPECT_EQ(pending["facebook"]["state"], "waitingForPlayer");
    EXPECT_TRUE(PopupOpen(pending));

    const json& signedIn = run.lines[2];
    EXPECT_EQ(
        signedIn["facebook"],
        json({{"state", "signedIn"}, {"name", "Mira Sol"}, {"avatar", true}, {"picture", true}}))
        << run.err;
    EXPECT_FALSE(PopupOpen(signedIn)) << signedIn["popups"];
    EXPECT_FALSE(signedIn.contains("facebookLogin"));
    EXPECT_EQ(signedIn["home"],
              json({{"facebookButton", "signedIn"}, {"name", "Mira Sol"}, {"avatar", true}}));
    EXPECT_EQ(graph.CountCalls("/device/login_status"), 2);
    EXPECT_EQ(graph.CodesIssued(), 1);

    // The back end got the Facebook sign-in with the token, and keeps it.
    bool handedOver = false;
    for (const auto& call : backend.Calls()) {
        handedOver = handedOver || (call.path == "/Client/LoginWithFacebook" &&
                                    call.body["AccessToken"] == player.token);
    }
    EXPECT_TRUE(handedOver);
    EXPECT_EQ(run.err.find(player.token), std::string::npos) << "the token reached the log";
    EXPECT_EQ(run.err.find(kClientToken), std::string::npos) << "the client token reached the log";

    const json& signedOut = run.lines[3];
    EXPECT_EQ(signedOut["facebook"]["state"], "signedOut");
    EXPECT_EQ(signedOut["facebook"]["avatar"], false);
    EXPECT_EQ(signedOut["home"],
              json({{"facebookButton", "signedOut"}, {"name", ""}, {"avatar", false}}));
    EXPECT_EQ(StoredInt("loginFBSuccess"), 0);
}

TEST_F(SimFacebook, CancelAndCloseEndTheSignInAndItsPolling) {
    for (const char* button : {"cancel", "close"}) {
        SCOPED_TRACE(button);
        const int polls = graph.CountCalls("/device/login_status");
        const Output run = App(std::string(kShowCode) + "press FacebookLoginPopup " + button +
                               "\n"
                               "settle\n"
                               "clock +60\n"
                               "settle\n"
                               "dump\n");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_TRUE(PopupOpen(run.lines[0])) << run.err;
        const json& after = run.lines[1];
        EXPECT_EQ(after["facebook"]["state"], "signedOut");
        EXPECT_FALSE(PopupOpen(after)) << after["popups"];
        EXPECT_EQ(graph.CountCalls("/device/login_status"), polls) << "polled after the cancel";
        EXPECT_NE(run.err.find("sign-in cancelled"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(backend.Calls().empty());
}

TEST_F(SimFacebook, ExpiredCodeIsReplacedInThePopupWhoseButtonsStillWork) {
    graph.PlanCodes({{.pendingPolls = 0, .then = CodeState::Expired, .user = {}}});
    const Output run = App(std::string(kShowCode) + kNextPoll +
                           "press FacebookLoginPopup open\n"
                           "press FacebookLoginPopup cancel\n"
                           "settle\n"
                           "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 4u) << run.err;
    const std::string first = run.lines[0]["facebookLogin"]["code"];
    const json& replaced = run.lines[1];
    EXPECT_EQ(graph.CodesIssued(), 2);
    EXPECT_EQ(replaced["facebook"]["state"], "waitingForPlayer");
    ASSERT_TRUE(replaced.contains("facebookLogin")) << replaced["popups"];
    EXPECT_NE(replaced["facebookLogin"]["code"], first);
    EXPECT_EQ(replaced["facebookLogin"]["code"], graph.LatestUserCode());
    // Headless, the open button names the page instead of starting a browser.
    EXPECT_NE(run.err.find(std::string("would open ") + kAddress), std::string::npos) << run.err;
    EXPECT_EQ(run.lines[2]["facebook"]["state"], "signedOut");
    EXPECT_FALSE(PopupOpen(run.lines[2]));
}

TEST_F(SimFacebook, TheGameHoldsStillWhileHiddenWithACodeShown) {
    // Hidden with no code on show is none of the sign-in's business.
    const Output run = App("app-pause\ndump\napp-resume\n" + std::string(kShowCode) +
                           "app-pause\ndump\napp-resume\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 5u) << run.err;
    EXPECT_EQ(run.lines[0]["timeScale"], 1.0);
    EXPECT_EQ(run.lines[1]["facebook"]["state"], "waitingForPlayer");
    EXPECT_EQ(run.lines[2]["timeScale"], 0.0);
    EXPECT_EQ(run.lines[3]["timeScale"], 1.0);
}

}  // namespace
}  // namespace cf::sim
