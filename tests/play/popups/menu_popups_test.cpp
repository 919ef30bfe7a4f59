#include <gtest/gtest.h>

#include "play/popups/alert_popup.h"
#include "play/popups/confirmation_popup.h"
#include "play/popups/connection_popup.h"
#include "play/popups/end_game_award_popup.h"
#include "play/popups/pause_popup.h"
#include "play/popups/popup_fixture.h"
#include "play/popups/rate_popup.h"
#include "play/popups/settings_popup.h"
#include "ui/popup_kit.h"

namespace cf::play {
namespace {

using test::PopupFixture;
namespace names = popup_names;

// The buttons are the popups' contract with tools and the simulator ("press WinPopup watch").
TEST(LevelPopups, EachResourceOpensItsPopupWithItsButtons) {
    struct Case {
        std::string_view resource;
        std::string root;
        std::vector<std::string> buttons;
    };
    const std::vector<Case> cases{
        {names::StartGame,
         "StartGamePopup",
         {"SuperBomb", "FiveMove", "MagicRainbow", "play", "close"}},
        {names::Pause, "PausePopup", {"continue", "restart", "quit", "music", "sound", "close"}},
        {names::Confirmation, "ConfirmationPopup", {"accept", "cancel", "close"}},
        {names::OutOfMoves, "OutOfMovesPopup", {"watch", "quit"}},
        {names::Lose, "LosePopup", {"SuperBomb", "FiveMove", "MagicRainbow", "replay", "close"}},
        {names::Win, "WinPopup", {"replay", "watch", "continue", "share"}},
        {names::EndGameAward, "EndGameAwardPopup", {}},
        {names::Connection, "ConnectionPopup", {"ok", "close"}},
        {names::Alert, "AlertPopup", {"ok", "close"}},
        {names::HomeSettings, "SettingsPopup", {"music", "sound", "analytics", "back", "close"}},
        {names::MainSettings, "SettingsPopup", {"music", "sound", "analytics", "back", "close"}},
        {names::LevelSettings, "SettingsPopup", {"music", "sound", "analytics", "back", "close"}},
        {names::Rate, "RatePopup", {"rate", "close"}},
    };
    PopupFixture ui;
    ui.OpenGameScreen();
    for (const Case& c : cases) {
        auto& popup = ui.Open<ui::AnimatedPopup>(c.resource);
        EXPECT_EQ(ui.OpenPopups(), std::vector<std::string>{c.root}) << c.resource;
        EXPECT_EQ(popup.ButtonNames(), c.buttons) << c.resource;
        ui.Screen().CloseCurrentPopup();
        ui.RunFor(0.6);
    }
}

TEST(PausePopup, RestartAsksFirstThenCostsALifeAndClosesBoth) {
    PopupFixture ui;
    test::RecordingGameScreen& screen = ui.OpenGameScreen();
    PausePopup& pause = ui.Open<PausePopup>(names::Pause);
    ui.Tap(pause, "restart");
    ui.RunFor(0.4);
    // The pause popup opens this question itself, so it is fetched as the top popup. The result is
    // null when the top popup has another type.
    auto* question = ui.Screen().TopPopup<ConfirmationPopup>();
    ASSERT_NE(question, nullptr);
    std::string shown = ui.Text(question->secondaryText);
    // The label may break its text into lines. Turning breaks into spaces keeps the check
    // independent of where they fall.
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    EXPECT_EQ(shown, "Do you really want to restart the game? (You will lose a life)");
    EXPECT_TRUE(screen.calls.empty()) << "nothing happens before the answer";

    ui.Tap(*question, "accept");
    ui.RunFor(0.6);
    // The order matters: the life is taken before the restart is asked for.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"PenalizePlayer", "RestartGame"}));
    EXPECT_TRUE(ui.OpenPopups().empty());
    // The panels behind popups are tracked apart from the popups, so an empty popup list does not
    // prove that they are gone.
    EXPECT_TRUE(ui.Screen().currentPanels.empty());
}

TEST(PausePopup, QuitAsksTheGameScreenAndStaysOpen) {
    PopupFixture ui;
    test::RecordingGameScreen& screen = ui.OpenGameScreen();
    PausePopup& pause = ui.Open<PausePopup>(names::Pause);
    ui.Tap(pause, "quit");
    // RecordingGameScreen only writes the request down and opens nothing, which is why the pause
    // popup is still alone in the list below.
    EXPECT_EQ(screen.calls, std::vector<std::string>{"OpenQuitGamePopup"});
    EXPECT_EQ(ui.OpenPopups(), std::vector<std::string>{"PausePopup"});
    ui.Tap(pause, "continue");
    ui.RunFor(0.6);
    EXPECT_TRUE(ui.OpenPopups().empty());
}

TEST(SoundSwitches, EachPressFlipsTheStoredSwitchAndTheButtonFace) {
    for (std::string_view resource : {names::Pause, names::MainSettings}) {
        PopupFixture ui;
        ui.OpenGameScreen();
        ui.Prefs().SetInt("music_enabled", 0);
        ui.Prefs().SetInt("sound_enabled", 1);
        auto& popup = ui.Open<ui::AnimatedPopup>(resource);
        EXPECT_EQ(ui.Sprite(popup.Button("music")), "button_music_off") << resource;
        EXPECT_EQ(ui.Sprite(popup.Button("sound")), "button_sound_on") << resource;

        ui.Tap(popup, "music");
        ui.Tap(popup, "sound");
        ui.RunFor(0.3);
        EXPECT_EQ(ui.Prefs().GetInt("music_enabled"), 1) << resource;
        EXPECT_EQ(ui.Prefs().GetInt("sound_enabled"), 0) << resource;
        EXPECT_EQ(ui.Sprite(popup.Button("music")), "button_music_on") << resource;
        EXPECT_EQ(ui.Sprite(popup.Button("sound")), "button_sound_off") << resource;
        EXPECT_EQ(ui.sounds.Requests().front(),
                  (audio::SoundRequest{
                      .kind = audio::SoundRequest::Kind::MusicMuted, .name = "", .muted = false}))
            << resource << ": the music plays again";

        ui.Tap(popup, "music");
        ui.RunFor(0.3);
        EXPECT_EQ(ui.Prefs().GetInt("music_enabled"), 0) << resource;
        EXPECT_EQ(ui.Sprite(popup.Button("music")), "button_music_off") << resource;
        if (auto* settings = dynamic_cast<SettingsPopup*>(&popup)) {
            EXPECT_EQ(settings->currentMusic, 0);
            EXPECT_EQ(settings->currentSound, 0);
        }
    }
}

TEST(SettingsPopup, BackLeavesForTheScreenItNames) {
    struct Case {
        std::string_view resource;
        std::string screen;
    };
    for (const Case& c :
         {Case{names::HomeSettings, "HomeScreen"}, Case{names::MainSettings, "HomeScreen"},
          Case{names::LevelSettings, "MainScreen"}}) {
        PopupFixture ui;
        // The map is neither HomeScreen nor MainScreen, so the name check below cannot pass unless
        // the transition really happened.
        ui.OpenMapScreen();
        auto& popup = ui.Open<SettingsPopup>(c.resource);
        ui.Tap(popup, "back");
        ui.RunFor(1.2);
        EXPECT_EQ(ui.shell.Manager().CurrentName(), c.screen) << c.resource;
    }
}

TEST(SettingsPopup, TheUsageDataSwitchIsStoredAndShown) {
    PopupFixture ui;
    ui.OpenMapScreen();
    auto& popup = ui.Open<SettingsPopup>(names::HomeSettings);
    const auto label = [&] {
        return ui::kit::ButtonLabel(ui.engine.scene, popup.analyticsButton)->text;
    };
    EXPECT_EQ(label(), "Usage data: on");
    ui.Tap(popup, "analytics");
    ui.RunFor(0.3);
    EXPECT_EQ(ui.Prefs().GetInt("analytics_sending", 1), 0);
    EXPECT_EQ(label(), "Usage data: off");
    ui.Tap(popup, "analytics");
    ui.RunFor(0.3);
    EXPECT_EQ(ui.Prefs().GetInt("analytics_sending", 1), 1);
    EXPECT_EQ(label(), "Usage data: on");
}

TEST(EndGameAwardPopup, ClosesItselfAfterItsTime) {
    PopupFixture ui;
    ui.OpenGameScreen();
    // Opened through the screen because PopupFixture::Open also runs 0.4 s, which would use up
    // part of the time being measured.
    ui.Screen().OpenPopup<EndGameAwardPopup>(std::string(names::EndGameAward));
    ui.Step();  // loaded
    ui.Step();  // its first frame
    // Stops 0.05 s short of the limit; the 0.1 s run that follows ends 0.05 s past it, so closing
    // too early or too late both fail.
    ui.RunFor(EndGameAwardPopup::kShownSeconds - 0.05);
    EXPECT_EQ(ui.OpenPopups().size(), 1u);
    ui.RunFor(0.1);
    EXPECT_TRUE(ui.OpenPopups().empty());
}

TEST(AlertPopup, ShowsItsTextAndEitherButtonClosesIt) {
    for (const char* button : {"ok", "close"}) {
        PopupFixture ui;
        ui.OpenMapScreen();
        // The callback sets the text as part of opening, so it is in place when Open returns.
        AlertPopup& alert = ui.Open<AlertPopup>(
            names::Alert, [](AlertPopup& popup) { popup.SetText("This level does not exist."); });
        EXPECT_EQ(alert.Text(), "This level does not exist.");
        ui.Tap(alert, button);
        ui.RunFor(0.6);
        EXPECT_TRUE(ui.OpenPopups().empty()) << button;
    }
}

TEST(RatePopup, RateOpensTheStorePageOfTheGame) {
    PopupFixture ui;
    ui.OpenMapScreen();
    RatePopup& rate = ui.Open<RatePopup>(names::Rate);
    ui.Tap(rate, "rate");
    EXPECT_EQ(ui.urls.opened,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=" +
                                       rate.androidID});
    // Pressing rate must leave the popup open, since its close button is tapped next through the
    // same reference.
    ui.Tap(rate, "close");
    ui.RunFor(0.6);
    EXPECT_TRUE(ui.OpenPopups().empty());
}

}  // namespace
}  // namespace cf::play
