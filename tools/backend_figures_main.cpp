// Prints the online figures: the longest main-thread frame while the back end takes 2 s to
// answer, and the time from opening the ranking popup to ten rows with their avatars, against the
// local server on the loopback interface. Frames are paced at 60 Hz of wall clock, as the window's.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "board/file_utils.h"
#include "online/backend_services.h"
#include "online/playfab_controller.h"
#include "platform/http/curl_http_client.h"
#include "platform/prefs/preferences.h"
#include "play/headless_game.h"
#include "support/playfab/playfab_server.h"
#include "ui/ui_fixture.h"
#include "village/app_screens.h"
#include "village/ranking_popup.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace cf;

int ShownAvatars(const village::RankingPopup& popup) {
    const std::string dump = popup.DumpRanking();
    int count = 0;
    for (std::size_t at = dump.find("\"avatar\":true"); at != std::string::npos;
         at = dump.find("\"avatar\":true", at + 1)) {
        ++count;
    }
    return count;
}

struct Run {
    double longestFrameMs = 0.0;
    double secondsToFilled = -1.0;
    long frames = 0;
};

// Frames until the popup shows ten rows with avatars, or `limit` seconds.
Run Play(ui::testing::UiFixture& ui, online::PlayFabController& controller, ui::BaseScreen& screen,
         double limit) {
    Run run;
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::duration<double>(limit)) {
        const auto frameStart = Clock::now();
        controller.Poll();
        ui.Step();
        run.longestFrameMs =
            std::max(run.longestFrameMs,
                     std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        ++run.frames;
        const auto* popup = screen.TopPopup<village::RankingPopup>();
        if (popup && popup->UpdateDataSuccess && ShownAvatars(*popup) >= 10) {
            run.secondsToFilled = std::chrono::duration<double>(Clock::now() - start).count();
            return run;
        }
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }
    return run;
}

bool Filled(const village::RankingPopup* popup) {
    return popup && popup->UpdateDataSuccess && popup->UpdateUserDataSuccess &&
           ShownAvatars(*popup) >= 11;
}

// Frames of the whole game paced at 60 Hz of wall clock until `done`, or `limit` seconds.
Run PlayGame(play::HeadlessGame& game, double limit, const std::function<bool()>& done) {
    Run run;
    const auto start = Clock::now();
    while (Clock::now() - start < std::chrono::duration<double>(limit)) {
        const auto frameStart = Clock::now();
        game.Frame();
        run.longestFrameMs =
            std::max(run.longestFrameMs,
                     std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
        ++run.frames;
        if (done()) {
            run.secondsToFilled = std::chrono::duration<double>(Clock::now() - start).count();
            return run;
        }
        std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }
    return run;
}

void Press(play::HeadlessGame& game, const char* button) {
    game.Click(game.CurrentScreen()->FindButton(button));
    while (game.IsChangingScreen()) {
        game.Frame();
    }
}

// The same through the whole game: the home screen's silent sign-in with every answer 2 s late,
// then the level map's ranking button to the filled popup.
void WholeGame(cf::testing::PlayFabServer& server, const std::vector<const char*>& paths) {
    prefs::Preferences store;
    store.SetInt("loginFBSuccess", 1);
    store.SetString(online::PlayFabController::DeviceIdKey, "figures-device");
    cf::testing::PlayFabServer::Player me;
    me.displayName = "Figures";
    me.avatarUrl = server.BaseUrl() + "/avatars/0.png";
    me.statistics["Level"] = 2;
    server.LinkDevice("figures-device", server.AddPlayer(me));
    {
        online::BackendServices backend =
            online::CreateBackendServices({}, server.BaseUrl(), nullptr, &store);
        play::HeadlessGameOptions options;
        options.prefs = &store;
        options.config = board::FileUtils::LoadGameConfiguration();
        options.screens = village::AppScreenSet({.account = nullptr, .backend = &backend});
        play::HeadlessGame game(options);
        game.StartScreen(village::AppScreens::kFirstScreen);
        for (const char* path : paths) {
            server.SetDelay(path, 2.0);
        }
        online::PlayFabController& controller = *backend.controller;
        Press(game, "facebook");
        const Run signIn = PlayGame(game, 15.0, [&] {
            return controller.isDataReady == 1 && controller.isUserDataReady == 1;
        });
        std::printf(
            "whole game, 2 s server delay: %ld frames, longest main-thread frame %.3f ms, "
            "home screen's sign-in to the cached leaderboard %.2f s\n",
            signIn.frames, signIn.longestFrameMs, signIn.secondsToFilled);
        for (const char* path : paths) {
            server.SetDelay(path, 0.0);
        }
        Press(game, "play");
        Press(game, "map");
        game.RunUntilIdle();
        Press(game, "ranking");
        const Run ranking = PlayGame(game, 10.0, [&] {
            return Filled(game.CurrentScreen()->TopPopup<village::RankingPopup>());
        });
        std::printf(
            "whole game: the map's ranking button to ten rows and the own row with pictures "
            "%.2f s, longest frame %.3f ms\n",
            ranking.secondsToFilled, ranking.longestFrameMs);
    }
}

}  // namespace

int main() {
    cf::testing::PlayFabServer server;
    if (!server.Start()) {
        std::fprintf(stderr, "backend figures: the local server cannot start\n");
        return 1;
    }
    for (int i = 0; i < 12; ++i) {
        cf::testing::PlayFabServer::Player player;
        player.displayName = "Player" + std::to_string(i);
        const std::string path = "/avatars/" + std::to_string(i) + (i % 2 ? ".jpg" : ".png");
        server.ServeImage(path,
                          i % 2 ? cf::testing::EncodeJpeg(128, 128, 90, 160, 200)
                                : cf::testing::EncodePng(128, 128, 200, 160, 90),
                          i % 2 ? "image/jpeg" : "image/png");
        player.avatarUrl = server.BaseUrl() + path;
        player.statistics["Level"] = 60 - i;
        server.AddPlayer(player);
    }
    {
        ui::testing::UiFixture ui;
        http::CurlHttpClient http;
        online::PlayFabController controller(
            {&http, online::SettingsForBackend(server.BaseUrl()), nullptr});
        cf::testing::PlayFabServer::Player me;
        me.displayName = "Me";
        me.statistics["Level"] = 3;
        server.LinkDevice(controller.ReturnMobileID(), server.AddPlayer(me));
        village::RegisterRankingPopup(ui.shell.Popups(), {&controller, &http, nullptr});
        ui::BaseScreen& screen = ui.OpenScreen("LevelScreen");
        ui.Step();

        // Every call of the sign-in and the leaderboard answers after 2 s.
        for (const char* path :
             {"/Client/LoginWithAndroidDeviceID", "/Client/GetAccountInfo",
              "/Client/GetLeaderboardAroundPlayer", "/Client/GetLeaderboard", "/File/GetFiles"}) {
            server.SetDelay(path, 2.0);
        }
        controller.loginWithDeviceId();
        screen.OpenPopup<village::RankingPopup>(std::string(village::RankingPopup::Name));
        const Run slow = Play(ui, controller, screen, 15.0);
        std::printf(
            "2 s server delay: %ld frames, longest main-thread frame %.3f ms, "
            "sign-in to filled popup %.2f s\n",
            slow.frames, slow.longestFrameMs, slow.secondsToFilled);

        // Without delays: the popup opened as the refresh starts, the usual case after a sign-in.
        for (const char* path :
             {"/Client/LoginWithAndroidDeviceID", "/Client/GetAccountInfo",
              "/Client/GetLeaderboardAroundPlayer", "/Client/GetLeaderboard", "/File/GetFiles"}) {
            server.SetDelay(path, 0.0);
        }
        screen.TopPopup<village::RankingPopup>()->Close();
        for (int i = 0; i < 60; ++i) {
            ui.Step();
        }
        controller.ClearCache();
        controller.GetAllLeaderBoard();
        screen.OpenPopup<village::RankingPopup>(std::string(village::RankingPopup::Name));
        const Run fast = Play(ui, controller, screen, 10.0);
        std::printf(
            "popup opened as the refresh starts: ten rows with avatars after %.2f s, "
            "longest frame %.3f ms\n",
            fast.secondsToFilled, fast.longestFrameMs);

        // The cache already filled: what a player who opens the popup later sees.
        screen.TopPopup<village::RankingPopup>()->Close();
        for (int i = 0; i < 60; ++i) {
            ui.Step();
        }
        screen.OpenPopup<village::RankingPopup>(std::string(village::RankingPopup::Name));
        const Run cached = Play(ui, controller, screen, 10.0);
        std::printf("popup opened on a filled cache: ten rows with avatars after %.2f s\n",
                    cached.secondsToFilled);
    }
    // The first controller is gone: the game's own registers as the one instance.
    WholeGame(server,
              {"/Client/LoginWithAndroidDeviceID", "/Client/GetAccountInfo",
               "/Client/GetLeaderboardAroundPlayer", "/Client/GetLeaderboard", "/File/GetFiles"});
    return 0;
}
