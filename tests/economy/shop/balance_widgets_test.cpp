#include "economy/shop/balance_widgets.h"

#include <gtest/gtest.h>

#include "economy/shop/buy_coins_popup.h"
#include "economy/shop/buy_lives_popup.h"
#include "play/popups/popup_fixture.h"
#include "ui/burst_effect.h"
#include "ui/popup_kit.h"

namespace cf::economy {
namespace {

using test::PopupFixture;

TEST(GroupDigits, SeparatesThousands) {
    struct Case {
        int value;
        std::string shown;
    };
    // 999 and 1000 stand on either side of the first separator, and seven digits need two.
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1250, "1,250"},
                          Case{1234567, "1,234,567"}}) {
        EXPECT_EQ(GroupDigits(c.value), c.shown);
    }
}

TEST(BuyCoinsWidget, ShowsAndFollowsTheBalanceAndOpensTheCoinTab) {
    PopupFixture ui;
    test::RecordingMapScreen& map = ui.OpenMapScreen();
    BuyCoinsWidget widget(ui.shell.Context(), &map, map.Canvas, ui::RectTransform::Fixed({}),
                          {.gameConfig = ui.config, .coinsSystem = &ui.coins});
    widget.Start();
    EXPECT_EQ(ui.Text(widget.numCoinsText), "200") << "a first start stores InitialCoins";
    EXPECT_EQ(ui.Prefs().GetInt("num_coins"), 200);
    ui.coins.BuyCoins(1050);
    EXPECT_EQ(ui.Text(widget.numCoinsText), "1,250");

    ui.TapAt(ui::WorldRect(ui.engine.scene, widget.button).center);
    ui.RunFor(0.5);
    auto* shop = map.TopPopup<BuyCoinsPopup>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CurrentTab(), BuyCoinsPopup::kCoinTab);
}

// Members are built in the order they are declared: the screen comes from ui, and the widget needs
// both, so moving a declaration breaks the setup. Start() is left to the tests.
class BuyLivesWidgetTest : public ::testing::Test {
protected:
    BuyLivesWidgetTest()
        : screen(ui.OpenGameScreen()),
          widget(ui.shell.Context(), &screen, screen.Canvas, ui::RectTransform::Fixed({}),
                 ui.config) {}

    void PressPlus() {
        ui.TapAt(ui::WorldRect(ui.engine.scene, widget.buttonImage).center);
        ui.RunFor(0.5);
    }

    PopupFixture ui;
    test::RecordingGameScreen& screen;
    BuyLivesWidget widget;
};

TEST_F(BuyLivesWidgetTest, ShowsMinutesAndSecondsOfTheCountdownAndFullAtTheMaximum) {
    widget.Start();
    EXPECT_EQ(ui.Text(widget.timeToNextLifeText), "Full");
    EXPECT_EQ(ui.Text(widget.numLivesText), "5");
    EXPECT_EQ(ui.Sprite(widget.buttonImage), "button_plus_disabled");

    ui.checker->RemoveLife();
    // 3909 seconds are 1 h 5 min 9 s, of which the text keeps minutes and seconds. The 1.05 s run
    // below passes one whole second and not two.
    ui.checker->StartCountdown(std::chrono::seconds(3600 + 5 * 60 + 9));
    EXPECT_EQ(ui.Text(widget.timeToNextLifeText), "05:09") << "the hour is dropped";
    EXPECT_EQ(ui.Text(widget.numLivesText), "4");
    EXPECT_EQ(ui.Sprite(widget.buttonImage), "button_plus");
    ui.RunFor(1.05);
    EXPECT_EQ(ui.Text(widget.timeToNextLifeText), "05:08");
}

TEST_F(BuyLivesWidgetTest, ARefillEndsTheCountdown) {
    widget.Start();
    for (int i = 0; i < 3; ++i) {
        ui.checker->RemoveLife();
    }
    ui.Prefs().SetInt("num_coins", 150);
    EXPECT_EQ(ui.Text(widget.timeToNextLifeText), "30:00");
    PressPlus();
    auto* shop = screen.TopPopup<BuyLivesPopup>();
    ASSERT_NE(shop, nullptr);
    ui.Tap(*shop, "refill");

    EXPECT_EQ(ui.Prefs().GetInt("num_lives"), 5);
    EXPECT_EQ(ui.Prefs().GetInt("num_coins"), 0);
    EXPECT_FALSE(ui.checker->IsRunningCountdown());
    EXPECT_EQ(ui.Text(widget.timeToNextLifeText), "Full");
    EXPECT_EQ(ui.Text(widget.numLivesText), "5");
    EXPECT_EQ(ui.Sprite(widget.buttonImage), "button_plus_disabled");
    EXPECT_EQ(ui.engine.scene.GetComponent<ui::BurstEffect>(shop->coinParticles)->plays, 1);
    for (const char* offer : {"refill", "video"}) {
        EXPECT_EQ(ui.Sprite(shop->Button(offer)), "button_grey") << offer;
    }
}

TEST_F(BuyLivesWidgetTest, OpensOneLivesShopOnlyBelowTheMaximum) {
    widget.Start();
    PressPlus();
    EXPECT_TRUE(ui.OpenPopups().empty()) << "lives are full";

    ui.checker->RemoveLife();
    PressPlus();
    // The shop's panel covers the plate; the top canvas of the game screen would not.
    widget.OnBuyButtonPressed();
    ui.RunFor(0.5);
    // One entry in the list means the handler itself turns down a second shop, since the direct
    // call went past the covering panel.
    EXPECT_EQ(ui.OpenPopups(), std::vector<std::string>{"BuyLivesPopup"});
}

}  // namespace
}  // namespace cf::economy
