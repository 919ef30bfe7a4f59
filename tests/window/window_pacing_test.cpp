// The window loop sleeps while nothing is under way. These tests play the real game in a window on
// a virtual clock twice, once paced by the loop and once at the display's rate throughout, with
// the same taps at the same times and the pointer still in between, and require every picture the
// steady run holds to reach the paced screen within 50 ms.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "app/game/game_options.h"
#include "app/game/window_game.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "platform/resources/paths.h"
#include "play/game_assembly.h"
#include "play/game_screen.h"
#include "play/in_level_interface.h"
#include "ui/pointer_router.h"
#include "ui/popup_kit.h"
#include "window/virtual_window.h"
#include "window/window_game_driver.h"

namespace cf::test {
namespace {

constexpr double kAllowance = 0.05;

std::string Describe(const VirtualWindow::Picture& want, const VirtualWindow::Picture* got) {
    std::ostringstream out;
    if (got == nullptr) {
        return "nothing shown yet";
    }
    out << "shown since " << got->time << " s: ";
    if (want.texts != got->texts) {
        for (std::size_t i = 0; i < std::max(want.texts.size(), got->texts.size()); ++i) {
            const std::string a = i < want.texts.size() ? want.texts[i].text : "(none)";
            const std::string b = i < got->texts.size() ? got->texts[i].text : "(none)";
            if (i >= want.texts.size() || i >= got->texts.size() ||
                !(want.texts[i] == got->texts[i])) {
                out << "text " << i << " '" << b << "' where '" << a << "' should be; ";
                break;
            }
        }
    }
    if (want.sprites != got->sprites) {
        out << want.sprites.size() << " sprites should show, " << got->sprites.size() << " do";
        for (std::size_t i = 0; i < std::min(want.sprites.size(), got->sprites.size()); ++i) {
            if (!(want.sprites[i] == got->sprites[i])) {
                out << "; first difference: " << got->sprites[i].sprite << " where "
                    << want.sprites[i].sprite << " should be";
                break;
            }
        }
    }
    return out.str();
}

// Each picture the steady run held for longer than the allowance must be on the paced screen
// once the allowance has passed.
void ExpectKeepsUp(const VirtualWindow& steady, const VirtualWindow& paced, int atLeast) {
    const std::vector<VirtualWindow::Picture>& pictures = steady.Presented();
    int checked = 0;
    int late = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const double from = pictures[i].time;
        const double until = i + 1 < pictures.size() ? pictures[i + 1].time : steady.Now();
        if (until - from <= kAllowance + VirtualWindow::kFramePeriod) {
            continue;  // mid-animation: frame timing may differ
        }
        ++checked;
        const VirtualWindow::Picture* shown = paced.ShownAt(from + kAllowance);
        if (shown == nullptr || !shown->SameLook(pictures[i])) {
            if (++late <= 5) {
                ADD_FAILURE() << "the picture shown from " << from << " s is not on the paced "
                              << "screen by " << from + kAllowance
                              << " s: " << Describe(pictures[i], shown);
            }
        }
    }
    EXPECT_GE(checked, atLeast) << "the scenario held too few pictures still to say anything";
    EXPECT_EQ(late, 0) << "of " << checked << " still pictures";
}

struct PlayedRun {
    std::unique_ptr<VirtualWindow> window;
    std::set<std::string> popupsSeen;
};

app::GameOptions WinLevelOptions() {
    app::GameOptions options;
    options.levelPath = kWinLevelPath;
    options.seed = 7;
    return options;
}

// Opens the pause popup, switches the sound, closes it; opens the coin shop's powerups, buys a
// hammer, closes it; plays the winning chain and continues from the win popup to the next level.
PlayedRun PlayScenario(bool paced) {
    GameFolder folder;
    folder.Prefs().SetInt("num_coins", 5000);
    folder.Prefs().SetInt("next_level", kWinLevelNumber);
    folder.Prefs().SetString("game_version", "1.1.0");
    folder.Prefs().Flush();
    PlayedRun run{std::make_unique<VirtualWindow>(paced), {}};
    Player player(*run.window);
    player.Tap(3.0, "GameScreen", "settings");
    player.Tap(5.0, "GameSettingsPopup", "sound");
    player.Tap(7.0, "GameSettingsPopup", "close");
    player.Tap(9.0, "GameScreen", "coins");
    player.Tap(10.0, "BuyCoinsPopup", "tab2");
    player.Tap(11.0, "BuyCoinsPopup", "hammer/BuyButton");
    player.Tap(13.0, "BuyCoinsPopup", "close");
    player.Swipe(15.0, {{0, 3}, {1, 3}, {2, 3}});
    player.Tap(22.0, "WinPopup", "continue");
    player.QuitAt(30.0);
    const int code = app::RunWindowGame(WinLevelOptions(), *run.window, folder.Prefs(),
                                        std::chrono::steady_clock::now(), player.Observer());
    EXPECT_EQ(code, 0);
    run.popupsSeen = player.popupsSeen;
    return run;
}

TEST(WindowPacing, EveryStillPictureReachesTheScreenWithin50msWithThePointerStill) {
    const PlayedRun steady = PlayScenario(false);
    const PlayedRun paced = PlayScenario(true);
    for (const char* popup : {"GameSettingsPopup", "BuyCoinsPopup", "WinPopup"}) {
        EXPECT_TRUE(steady.popupsSeen.contains(popup)) << popup << " never opened";
    }
    EXPECT_EQ(steady.popupsSeen, paced.popupsSeen);
    // Otherwise the paced run proves nothing about sleeping.
    EXPECT_GT(paced.window->Sleeps(), 20);
    // The win leads to the level map, whose avatar bobs without end: its pictures are not still.
    ExpectKeepsUp(*steady.window, *paced.window, 15);
}

TEST(WindowPacing, APictureLikeTheOneOnScreenIsNotPresentedAgain) {
    const PlayedRun paced = PlayScenario(true);
    const std::vector<VirtualWindow::Picture>& shown = paced.window->Presented();
    ASSERT_GT(shown.size(), 10u);
    int repeats = 0;
    for (std::size_t i = 1; i < shown.size(); ++i) {
        repeats += shown[i].SameLook(shown[i - 1]) ? 1 : 0;
    }
    EXPECT_EQ(repeats, 0) << "of " << shown.size() << " presented frames";
    // Between the shop closing and the swipe the board rests with lives and coins on screen: the
    // loop still wakes every second for the lives clock, and those wake-ups present nothing
    // unless the picture changed.
    const auto resting = std::count_if(shown.begin(), shown.end(), [](const auto& picture) {
        return picture.time >= 13.8 && picture.time < 15.0;
    });
    EXPECT_LT(resting, 6);
}

}  // namespace
}  // namespace cf::test
