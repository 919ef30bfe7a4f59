// crumbfold-sim app against the local PlayFab-compatible server: the home screen's silent sign-in,
// the level map's ranking popup and the sign-out, through the script and its dumps.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim/app_command.h"
#include "app/sim_app_runner.h"
#include "platform/prefs/preferences.h"
#include "support/playfab/playfab_server.h"

namespace cf::sim {
namespace {

using nlohmann::json;
using Server = cf::testing::PlayFabServer;

constexpr const char* kDevice = "0123456789abcdef0123456789abcdef";

constexpr const char* kSignIn =
    "press HomeScreen facebook\n"
    "settle\n";
// From the home screen to the open ranking popup with what the server had to give.
constexpr const char* kOpenRanking =
    "press HomeScreen play\n"
    "press MainScreen map\n"
    "settle\n"
    "press LevelScreen ranking\n"
    "settle\n"
    "wait 1.1\n"
    "settle\n"
    "dump\n";
const std::string kToRanking = std::string(kSignIn) + kOpenRanking;

class SimBackend : public ::testing::Test {
protected:
    SimBackend() {
        EXPECT_TRUE(server.Start());
        for (int i = 0; i < 12; ++i) {
            Server::Player player;
            player.displayName = "Player" + std::to_string(i);
            const bool jpeg = i % 2 == 1;
            const std::string path = "/avatars/" + std::to_string(i) + (jpeg ? ".jpg" : ".png");
            server.ServeImage(path,
                              jpeg ? cf::testing::EncodeJpeg(64, 48, 90, 160, 200)
                                   : cf::testing::EncodePng(64, 64, 200, 160, 90),
                              jpeg ? "image/jpeg" : "image/png");
            player.avatarUrl = server.BaseUrl() + path;
            player.statistics["Level"] = 60 - i;
            server.AddPlayer(player);
        }
        server.ServeImage("/avatars/me.png", cf::testing::EncodePng(32, 32, 10, 20, 30),
                          "image/png");
        Server::Player me;
        me.displayName = "Me";
        me.avatarUrl = server.BaseUrl() + "/avatars/me.png";
        me.statistics["Level"] = 3;
        myId = server.AddPlayer(me);

        dataDir = std::filesystem::temp_directory_path() /
                  ("crumbfold-sim-backend-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        // A player who signed in with Facebook before: the home screen's button signs in silently.
        prefs::Preferences stored(dataDir / prefs::FileName);
        stored.SetString("playfab_device_id", kDevice);
        stored.SetInt("loginFBSuccess", 1);
        stored.Flush();
    }
    ~SimBackend() override { std::filesystem::remove_all(dataDir); }

    using Output = testing::SimAppOutput;

    Output App(const std::string& script, std::vector<std::string> args = {}) {
        args.insert(args.end(), {"--data-dir", dataDir.string(), "--backend", server.BaseUrl(),
                                 "--pref", "tut_enabled=1"});
        return testing::RunSimApp(script, std::move(args));
    }

    int StoredInt(const std::string& key) {
        prefs::Preferences stored(dataDir / prefs::FileName);
        return stored.GetInt(key, -1);
    }

    Server server;
    std::string myId;
    std::filesystem::path dataDir;
};

TEST_F(SimBackend, SilentSignInFillsTheRankingPopupWithTheBoardAndTheOwnRow) {
    server.LinkDevice(kDevice, myId);
    const Output run = App(kToRanking +
                           "press RankingPopup close\n"
                           "settle\n"
                           "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The script's two dumps, then the one at its end.
    ASSERT_EQ(run.lines.size(), 3u) << run.err;
    const json& open = run.lines[0];
    EXPECT_EQ(open["screen"], "LevelScreen");
    ASSERT_TRUE(open.contains("ranking")) << open["popups"] << run.err;
    const json& rows = open["ranking"]["rows"];
    ASSERT_EQ(rows.size(), 10u) << open["ranking"].dump();
    for (int i = 0; i < 10; ++i) {
        const json& row = rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(row["rank"], i + 1);
        EXPECT_EQ(row["name"], "Player" + std::to_string(i));
        EXPECT_EQ(row["value"], 60 - i);
        EXPECT_EQ(row["avatar"], true) << "row " << i;
    }
    EXPECT_EQ(open["ranking"]["own"],
              json({{"avatar", true}, {"name", "Me"}, {"rank", 13}, {"value", 3}}));
    EXPECT_FALSE(run.lines[1].contains("ranking")) << "closed: no field";

    const std::vector<Server::Call> calls = server.Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().path, "/Client/LoginWithAndroidDeviceID");
    EXPECT_EQ(calls.front().body["AndroidDeviceId"], kDevice);
    EXPECT_EQ(calls.front().body["CreateAccount"], false);
    EXPECT_EQ(server.CountCalls("/Client/GetLeaderboard"), 1);
    EXPECT_EQ(server.CountCalls("/Client/GetLeaderboardAroundPlayer"), 1);
}

TEST_F(SimBackend, ThrottledTableWaitsForRetryAfterWithinSettle) {
    server.LinkDevice(kDevice, myId);
    server.FailNext("/Client/GetLeaderboard", Server::ThrottleFault(1));
    const Output run = App(kToRanking);
    ASSERT_EQ(run.status, 0) << run.err;
    const json& dump = run.lines.back();
    ASSERT_TRUE(dump.contains("ranking")) << dump.dump();
    EXPECT_EQ(dump["ranking"]["rows"].size(), 10u) << run.err;
    EXPECT_EQ(server.CountCalls("/Client/GetLeaderboard"), 2);
}

TEST_F(SimBackend, NeverLinkedDeviceStaysSignedOutAndThePopupEmpty) {
    const Output run = App(kToRanking);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("1001"), std::string::npos) << run.err;
    EXPECT_EQ(run.lines.back()["ranking"], json({{"own", nullptr}, {"rows", json::array()}}));
    EXPECT_TRUE(server.DeviceOwner(kDevice).empty()) << "no account created";
    EXPECT_EQ(server.CountCalls("/Client/GetLeaderboard"), 0);
}

TEST_F(SimBackend, SignOutClearsTheCacheAndTheStoredFacebookSignIn) {
    server.LinkDevice(kDevice, myId);
    // Signed in, the button signs out.
    const Output run = App(std::string(kSignIn) + kSignIn + kOpenRanking);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(server.CountCalls("/Client/GetLeaderboard"), 1) << "it had been fetched";
    EXPECT_EQ(run.lines.back()["ranking"], json({{"own", nullptr}, {"rows", json::array()}}));
    EXPECT_EQ(StoredInt("loginFBSuccess"), 0);
}

TEST_F(SimBackend, FacebookSignInWithoutAFacebookManagerIsLoggedAndSendsNothing) {
    server.LinkDevice(kDevice, myId);
    // Never signed in with Facebook: the button asks for the Facebook sign-in.
    const Output run = App(kSignIn, {"--pref", "loginFBSuccess=0"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("no Facebook manager"), std::string::npos) << run.err;
    EXPECT_TRUE(server.Calls().empty());
}

TEST(SimBackendOptions, BackendIsAnOptionOfAppOnly) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_NE(AppCommand({"--backend"}, in, out, err), 0);
    EXPECT_NE(err.str().find("--backend needs a value"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace cf::sim
