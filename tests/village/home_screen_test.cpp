#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/game/window_game.h"
#include "assets/asset_files.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/components.h"
#include "platform/scene/sprite_collect.h"
#include "ui/popup_kit.h"
#include "ui/rect_transform.h"
#include "ui/transition.h"
#include "village/app_fixture.h"
#include "village/home_screen.h"
#include "village/main_screen.h"

namespace cf::village {
namespace {

using test::AppFixture;

std::string FacebookLook(AppFixture& app) {
    auto& home = app.CurrentAs<HomeScreen>();
    return ui::kit::GetSprite(app.game->Engine().scene, home.fbButton);
}

TEST(HomeScreen, TheFacebookButtonFollowsTheSignInOnceASecond) {
    AppFixture app;  // its first frame made the first check, 0.01 s after the start
    EXPECT_EQ(FacebookLook(app), "button_facebook");
    app.account->loggedIn = true;
    app.game->RunFor(0.9);
    EXPECT_EQ(FacebookLook(app), "button_facebook") << "checked once a second";
    app.game->RunFor(0.15);
    EXPECT_EQ(FacebookLook(app), "button_facebook_connected");
    app.account->loggedIn = false;
    app.game->RunFor(1.0);
    EXPECT_EQ(FacebookLook(app), "button_facebook");
    EXPECT_TRUE(app.game->RunUntilIdle(1.0)) << "the refresh does not keep a run busy";
}

TEST(HomeScreen, TheFacebookButtonSignsInThenSignsInSilentlyThenSignsOut) {
    struct Case {
        const char* name;
        int storedLogin;
        bool loggedIn;
        int presses;
        std::vector<std::string> calls;
        int loginAfter;
    };
    const std::vector<Case> cases = {
        {"never signed in: the Facebook sign-in", 0, false, 1, {"FBLogin"}, 0},
        {"signed in before: forget, then the device sign-in 0.5 s later",
         1,
         false,
         1,
         {"ForgetCachedPlayerData", "LoginWithDeviceId"},
         1},
        {"a second press while signed in signs out",
         1,
         true,
         2,
         {"ForgetCachedPlayerData", "LoginWithDeviceId", "Logout", "ForgetCachedPlayerData",
          "ClearReadyFlags"},
         0},
        {"a second press while still signed out does nothing more",
         1,
         false,
         2,
         {"ForgetCachedPlayerData", "LoginWithDeviceId"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture app({.prefs = {{"loginFBSuccess", c.storedLogin}}});
        app.account->loggedIn = c.loggedIn;
        auto& home = app.CurrentAs<HomeScreen>();
        for (int i = 0; i < c.presses; ++i) {
            home.OnFacebook();
            if (i == 0 && c.storedLogin == 1) {
                app.game->RunFor(0.45);
                EXPECT_EQ(app.account->calls.size(), 1u) << "the device sign-in waits 0.5 s";
                app.game->RunFor(0.1);
            }
        }
        EXPECT_EQ(app.account->calls, c.calls);
        EXPECT_EQ(app.Prefs().GetInt("loginFBSuccess"), c.loginAfter);
    }
}

// The game opens here, with the atlases of this first screen decoded while the window opens: a
// sprite from another (the big interface atlases) would be decoded in the first frame, before
// anything shows.
TEST(HomeScreen, ItsFirstFrameDrawsOnlyFromTheAtlasesDecodedWhileTheWindowOpens) {
    const std::vector<std::string> atlases = app::FirstScreenAtlases(app::GameOptions{});
    EXPECT_EQ(atlases, (std::vector<std::string>{"home_backdrop", "ui_home"}))
        << "the small ones, not ui (2048 x 2028) or ui_village";
    std::set<std::string> available;
    for (const std::string& atlas : atlases) {
        const std::vector<std::uint8_t> bytes =
            test::ReadBytes(test::BuiltAssets() / "atlas" / (atlas + ".json"));
        ASSERT_FALSE(bytes.empty()) << "the " << atlas << " atlas has not been built";
        const nlohmann::json index = nlohmann::json::parse(bytes.begin(), bytes.end());
        for (const auto& [name, rect] : index.at("sprites").items()) {
            available.insert(name);
        }
    }
    AppFixture app;
    std::vector<scene::SpriteDraw> drawn;
    scene::CollectSprites(app.game->Engine().scene, drawn);
    ASSERT_FALSE(drawn.empty());
    for (const scene::SpriteDraw& sprite : drawn) {
        EXPECT_TRUE(sprite.sprite.empty() || available.contains(sprite.sprite))
            << sprite.sprite << " is drawn on the home screen but in none of its atlases";
    }
}

TEST(HomeScreen, PlayLeadsToTheVillageWithinHalfASecondAndSettingsOpenTheirPopup) {
    AppFixture app;
    app.Press("HomeScreen", "settings");
    app.game->RunUntilIdle(5.0);
    EXPECT_EQ(app.game->OpenPopups(), std::vector<std::string>{"HomeSettingsPopup"});
    app.Press("HomeSettingsPopup", "close");
    app.game->RunUntilIdle(5.0);

    const double pressed = app.game->Time();
    app.game->Click(app.CurrentAs<HomeScreen>().FindButton("play"));
    while (app.game->IsChangingScreen() || app.game->CurrentScreenName() != "MainScreen") {
        app.game->Frame();
        ASSERT_LT(app.game->Time() - pressed, 5.0);
    }
    // Press, the button's 0.1 s, the fade out and in and the load: the village takes input.
    EXPECT_LE(app.game->Time() - pressed, 0.5);
    EXPECT_FALSE(app.game->Engine().scene.IsAlive(app.game->Shell().Transitions().canvasObject));
}

// The tall-screen corrections, measured against the same screen on a 16:9 phone.
TEST(ScreenLayout, TallScreensMoveTheBarsAndSettingsPopups) {
    const auto positions = [](render::ScreenSize size, bool village) {
        // Past the village's welcome, which covers the settings button.
        AppFixture app({.prefs = {{"tut_firstPlay", 1}}, .screen = size});
        if (village) {
            app.Press("HomeScreen", "play");
        }
        scene::Scene& scene = app.game->Engine().scene;
        std::vector<float> ys;
        const auto y = [&](scene::ObjectId id) {
            return scene.GetComponent<ui::RectTransform>(id)->anchoredPosition.y;
        };
        if (village) {
            auto& main = app.CurrentAs<MainScreen>();
            ys.push_back(y(main.topUI));
            ys.push_back(y(main.bottomUI.front()));
            app.Press("MainScreen", "settings");
        } else {
            ys.push_back(y(app.CurrentAs<HomeScreen>().fbButton));
            app.Press("HomeScreen", "settings");
        }
        app.game->RunUntilIdle(5.0);
        const scene::ObjectId popup =
            app.game->FindOpenPopup(village ? "MainSettingsPopup" : "HomeSettingsPopup");
        ys.push_back(y(popup));
        return ys;
    };
    const render::ScreenSize normal{1080, 1920};
    const render::ScreenSize tall{1080, 2160};
    const std::vector<float> homeNormal = positions(normal, false);
    const std::vector<float> homeTall = positions(tall, false);
    EXPECT_FLOAT_EQ(homeTall[0] - homeNormal[0], 50.0f);
    EXPECT_FLOAT_EQ(homeTall[1] - homeNormal[1], 50.0f);
    const std::vector<float> villageNormal = positions(normal, true);
    const std::vector<float> villageTall = positions(tall, true);
    EXPECT_FLOAT_EQ(villageTall[0] - villageNormal[0], -90.0f);
    EXPECT_FLOAT_EQ(villageTall[1] - villageNormal[1], 50.0f);
    EXPECT_FLOAT_EQ(villageTall[2] - villageNormal[2], -90.0f);
}

TEST(MainScreen, ActiveMapVisualHidesTheTopBarAndTheMapButton) {
    AppFixture app({.prefs = {{"tut_firstPlay", 1}}});
    app.Press("HomeScreen", "play");
    auto& main = app.CurrentAs<MainScreen>();
    main.ActiveMapVisual(true);
    EXPECT_TRUE(main.FindButton("map").IsNull());
    EXPECT_TRUE(main.FindButton("coins").IsNull());
    EXPECT_FALSE(main.FindButton("home").IsNull());
    main.ActiveMapVisual(false);
    EXPECT_FALSE(main.FindButton("map").IsNull());
    app.Press("MainScreen", "home");
    EXPECT_EQ(app.game->CurrentScreenName(), "HomeScreen");
}

}  // namespace
}  // namespace cf::village
