// The window game's focus reaches the Facebook sign-in: while the device-login code is on show and
// the player is away in the browser, the game's time scale is 0, and 1 again once the window has
// its focus back. Against the local Graph and PlayFab servers; each step waits for what the game
// shows, not for a time, since the servers answer on the real clock.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/game_options.h"
#include "online/facebook_manager.h"
#include "platform/random/random.h"
#include "support/facebook/facebook_server.h"
#include "support/playfab/playfab_server.h"
#include "village/facebook_login_popup.h"
#include "window/window_game_driver.h"

namespace cf::test {
namespace {

constexpr double kGiveUpAt = 600.0;  // virtual seconds

std::optional<render::Vec2> HomeButton(play::GameAssembly& game, const std::string& name) {
    ui::BaseScreen* screen = game.CurrentScreen();
    if (screen == nullptr || screen->Name() != "HomeScreen" || !screen->CurrentPopups.empty()) {
        return std::nullopt;
    }
    const scene::ObjectId id = screen->FindButton(name);
    if (id.IsNull() || !game.Engine().scene.ActiveInHierarchy(id)) {
        return std::nullopt;
    }
    return game.Shell().Context().canvas.CanvasToScreen(
        play::ElementCentre(game.Engine().scene, id));
}

TEST(WindowFacebook, FocusAwayWhileTheCodeIsShownHoldsTheGameStill) {
    GameFolder folder;
    cf::testing::PlayFabServer backend;
    cf::testing::FacebookServer graph("880011", "client-secret-7f3a");
    ASSERT_TRUE(backend.Start());
    ASSERT_TRUE(graph.Start());
    std::ofstream(folder.Dir() / "playfab.json")
        << nlohmann::json{{"TitleId", "LOCAL"}, {"BaseUrl", backend.BaseUrl()}}.dump();
    std::ofstream(folder.Dir() / "facebook.json") << nlohmann::json{
        {"AppId", "880011"},
        {"ClientToken", "client-secret-7f3a"},
        {"GraphBaseUrl", graph.BaseUrl()}}.dump();

    VirtualWindow window(true);
    enum class Step { PressButton, AwaitCode, GoAway, AwaitPause, AwaitResume, Done };
    Step step = Step::PressButton;
    std::vector<float> scales;  // when shown, away, back
    const auto later = [&window](double seconds, std::function<void(render::FrameInput&)> action) {
        window.At(window.Now() + seconds, std::move(action));
    };
    const auto observer = [&](play::GameAssembly& game) {
        const float scale = game.Engine().tweens.TimeScale();
        online::FBManager* fbm = online::FBManager::Instance();
        switch (step) {
            case Step::PressButton:
                if (const std::optional<render::Vec2> at = HomeButton(game, "facebook")) {
                    later(0.5, [at](render::FrameInput& in) { VirtualWindow::PressAt(in, *at); });
                    later(0.55,
                          [at](render::FrameInput& in) { VirtualWindow::ReleaseAt(in, *at); });
                    step = Step::AwaitCode;
                }
                break;
            case Step::AwaitCode:
                if (fbm != nullptr && fbm->Prompt() &&
                    !game.FindOpenPopup(village::FacebookLoginPopup::Name).IsNull()) {
                    step = Step::GoAway;
                }
                break;
            case Step::GoAway:
                scales.push_back(scale);
                later(0.1, [](render::FrameInput& in) { in.events.focusLost = true; });
                step = Step::AwaitPause;
                break;
            case Step::AwaitPause:
                if (scale == 0.0f) {
                    scales.push_back(scale);
                    later(0.5, [](render::FrameInput& in) { in.events.focusGained = true; });
                    step = Step::AwaitResume;
                }
                break;
            case Step::AwaitResume:
                if (scale == 1.0f) {
                    scales.push_back(scale);
                    later(0.1, [](render::FrameInput& in) { in.events.quitRequested = true; });
                    step = Step::Done;
                }
                break;
            case Step::Done:
                break;
        }
        if (step != Step::Done && window.Now() > kGiveUpAt) {
            ADD_FAILURE() << "stuck at step " << static_cast<int>(step);
            later(0.0, [](render::FrameInput& in) { in.events.quitRequested = true; });
            step = Step::Done;
        }
    };

    app::GameOptions options;
    options.seed = 5;
    const int code = app::RunWindowGame(options, window, folder.Prefs(),
                                        std::chrono::steady_clock::now(), observer);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(scales, (std::vector<float>{1.0f, 0.0f, 1.0f}));
    EXPECT_EQ(graph.CodesIssued(), 1);
}

}  // namespace
}  // namespace cf::test
