#include "economy/countdown_video_presenter.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/audio/headless_audio.h"
#include "platform/frame/headless_driver.h"
#include "platform/services/game_services.h"
#include "ui/popup_kit.h"
#include "ui/ui_shell.h"

namespace {

struct CountdownVideo : ::testing::Test {
    cf::GameServicesStore services;
    cf::frame::Engine engine;
    cf::frame::HeadlessDriver driver{engine};
    cf::audio::HeadlessAudioDevice audio;
    cf::ui::UiShell shell{services.Services(), engine.scene, engine.tweens,
                          engine.sequencer,    audio,        {1080, 1920}};
    cf::economy::CountdownVideoPresenter presenter{shell.Context()};
    std::optional<bool> answer;

    void Show(double seconds) {
        presenter.Present("rewardedVideo", seconds, [this](bool watched) { answer = watched; });
    }
};

TEST_F(CountdownVideo, WatchedToTheEndEarnsTheReward) {
    Show(3.0);
    ASSERT_TRUE(presenter.Showing());
    driver.RunFor(2.5);
    EXPECT_FALSE(answer.has_value());
    // 0.5 s are left of 3, shown rounded up as 1. The further 0.6 s reach 3.1 and pass the end.
    EXPECT_EQ(presenter.SecondsLeft(), 1);
    driver.RunFor(0.6);
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(presenter.Showing());
}

TEST_F(CountdownVideo, SkippingEndsItWithoutTheReward) {
    Show(5.0);
    ASSERT_TRUE(cf::ui::kit::PressButton(engine.scene, presenter.Layer(), "skip"));
    driver.RunFor(0.2);
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(presenter.Showing());
    driver.RunFor(6.0);  // the countdown stopped with it: no second answer
    EXPECT_EQ(answer, false);
}

TEST_F(CountdownVideo, ASecondRequestWhileOneShowsGetsNoReward) {
    Show(5.0);
    std::optional<bool> second;
    presenter.Present("rewardedVideo", 5.0, [&](bool watched) { second = watched; });
    // The refusal comes at once, before a frame has run, and the first video goes on.
    EXPECT_EQ(second, false);
    EXPECT_TRUE(presenter.Showing());
}

}  // namespace
