#include "ui/game_helper.h"

#include <gtest/gtest.h>

#include "online/social_login.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "ui/constants.h"

namespace {

using cf::ui::GameHelper;

// Every test starts from empty preferences.
class GameHelperTest : public ::testing::Test {
protected:
    cf::prefs::Preferences& Prefs() { return store_; }

private:
    cf::prefs::Preferences store_;
};

TEST_F(GameHelperTest, ScreenSizeDecidesTheDeviceClass) {
    cf::render::ScreenSize screen{1080, 1920};
    EXPECT_EQ(GameHelper::GetDeviceRes(screen), cf::render::DeviceRatio::Ratio_169);
    GameHelper::SetScreenSize(screen, 1536, 2048);
    EXPECT_EQ(GameHelper::GetDeviceRes(screen), cf::render::DeviceRatio::Ratio_43);

    cf::log::Capture capture;
    GameHelper::SetScreenSize(screen, 0, 2340);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_EQ(GameHelper::GetDeviceRes(screen), cf::render::DeviceRatio::Ratio_43);
}

TEST_F(GameHelperTest, SwitchesDefaultWhenAbsentAndAreOnOnlyForOne) {
    EXPECT_TRUE(GameHelper::GameVibrateOn(Prefs()));
    EXPECT_FALSE(GameHelper::NoAdsVersion(Prefs()));
    EXPECT_EQ(GameHelper::GetInt4Key(Prefs(), cf::online::kLoginFBSuccessKey, 0), 0);

    // The stored names are what earlier saves used; they must not drift.
    Prefs().SetFloat("gameVibrateKey", 0.0f);
    Prefs().SetInt("gameNoAdsKey", 1);
    EXPECT_TRUE(GameHelper::GameVibrateOn(Prefs()))
        << "a stored float reads as absent: the default holds";
    EXPECT_TRUE(GameHelper::NoAdsVersion(Prefs()));
    EXPECT_EQ(cf::online::kLoginFBSuccessKey, "loginFBSuccess");
}

TEST_F(GameHelperTest, BoolKeysAreIntegersOneAndZero) {
    EXPECT_FALSE(GameHelper::GetBool4Key(Prefs(), "tut_firstGame"));
    GameHelper::SetBool4Key(Prefs(), "tut_firstGame", true);
    EXPECT_EQ(Prefs().GetInt("tut_firstGame", -1), 1);
    EXPECT_TRUE(GameHelper::GetBool4Key(Prefs(), "tut_firstGame"));
    GameHelper::SetBool4Key(Prefs(), "tut_firstGame", false);
    EXPECT_EQ(Prefs().GetInt("tut_firstGame", -1), 0);
    EXPECT_FALSE(GameHelper::GetBool4Key(Prefs(), "tut_firstGame"));
    GameHelper::SetInt4Key(Prefs(), "tut_firstGame", 2);
    EXPECT_FALSE(GameHelper::GetBool4Key(Prefs(), "tut_firstGame"));
}

// Keeps its tally in the test's own variable, because the helper takes ownership of the vibrator
// and the test has no pointer left to ask.
struct CountingVibrator : cf::ui::Vibrator {
    explicit CountingVibrator(int& count) : count_(count) {}
    void Vibrate() override { ++count_; }
    int& count_;
};

TEST_F(GameHelperTest, VibratesOnlyWhenTheSwitchIsOn) {
    int buzzes = 0;
    auto previous = GameHelper::InstallVibrator(std::make_unique<CountingVibrator>(buzzes));
    GameHelper::VibrateDevice(Prefs());
    GameHelper::SetInt4Key(Prefs(), cf::ui::Constants::GameVibrateKey, 0);
    GameHelper::VibrateDevice(Prefs());
    EXPECT_EQ(buzzes, 1);
    GameHelper::InstallVibrator(std::move(previous));
}

TEST(DesktopVibrator, LogsTheFirstRequestOnly) {
    cf::ui::DesktopVibrator vibrator;
    cf::log::Capture capture;
    vibrator.Vibrate();
    vibrator.Vibrate();
    EXPECT_FALSE(capture.HasError());
    EXPECT_EQ(std::count(capture.Text().begin(), capture.Text().end(), '\n'), 1);
}

TEST_F(GameHelperTest, RemoteTextureWithoutNetworkAnswersNothingOnTheNextPoll) {
    std::vector<std::string> answered;
    auto record = [&](const std::string& url) {
        return [&answered, url](std::optional<cf::http::RemoteImage> image) {
            answered.push_back(url + (image ? ": image" : ": nothing"));
        };
    };
    cf::log::Capture capture;
    GameHelper::GetRemoteTexture("https://example.invalid/a.png", [&](auto image) {
        record("a")(std::move(image));
        // Asked from inside a callback: answered at the next poll, not this one.
        GameHelper::GetRemoteTexture("https://example.invalid/b.png", record("b"));
    });
    EXPECT_TRUE(answered.empty()) << "answered inside the request";
    GameHelper::PollRemoteTextures();
    EXPECT_EQ(answered, std::vector<std::string>{"a: nothing"});
    GameHelper::PollRemoteTextures();
    GameHelper::PollRemoteTextures();
    EXPECT_EQ(answered, (std::vector<std::string>{"a: nothing", "b: nothing"}));
    EXPECT_EQ(capture.ErrorCount(), 2);
    EXPECT_NE(capture.Text().find("https://example.invalid/a.png"), std::string::npos);
}

}  // namespace
