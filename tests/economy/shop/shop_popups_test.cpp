#include <gtest/gtest.h>

#include "economy/shop/buy_coins_popup.h"
#include "economy/shop/buy_lives_popup.h"
#include "economy/shop/buy_powerups_popup.h"
#include "play/popups/popup_fixture.h"
#include "ui/animated_button.h"
#include "ui/burst_effect.h"

namespace cf::economy {
namespace {

using test::PopupFixture;

int Owned(PopupFixture& ui, board::PowerupType type) {
    return ui.Prefs().GetInt(NumBoostersKey(type), 0);
}

// Looks up the sprite of the BuyButton child of each pack in the order of boosterItems, so index 0
// is the hammer pack.
std::vector<std::string> BuyButtonSprites(PopupFixture& ui, const BuyCoinsPopup& shop) {
    std::vector<std::string> sprites;
    for (scene::ObjectId item : shop.boosterItems) {
        sprites.push_back(ui.Sprite(ui.engine.scene.FindChild(item, "BuyButton")));
    }
    return sprites;
}

int Plays(PopupFixture& ui, scene::ObjectId effect) {
    return ui.engine.scene.GetComponent<ui::BurstEffect>(effect)->plays;
}

// Tells whether the button takes presses, which is separate from its sprite: a grey pack in the
// coin shop still reacts to a tap, while the lives shop switches its refill off.
bool Interactable(PopupFixture& ui, scene::ObjectId button) {
    return ui.engine.scene.GetComponent<ui::AnimatedButton>(button)->Interactable;
}

TEST(BuyCoinsPopup, TabsShowOneViewAndOnlyTheSelectedTabLooksSelected) {
    PopupFixture ui;
    ui.OpenMapScreen();
    BuyCoinsPopup& shop = ui.Open<BuyCoinsPopup>(shop_names::BuyCoins);
    for (int tab : {2, 1, 0}) {
        ui.Tap(shop, "tab" + std::to_string(tab));
        EXPECT_EQ(shop.CurrentTab(), tab);
        for (int k = 0; k < BuyCoinsPopup::kTabCount; ++k) {
            const auto index = static_cast<std::size_t>(k);
            EXPECT_EQ(ui.Sprite(shop.tabButtons[index]),
                      k == tab ? "tab_selected" : "tab_unselected")
                << tab << " " << k;
            EXPECT_EQ(ui.Shown(shop.tabViews[index]), k == tab) << tab << " " << k;
        }
        EXPECT_FALSE(ui.Shown(shop.shortNote)) << "chosen, not sent there";
    }
}

TEST(BuyCoinsPopup, PacksShowTheirPriceAndUnits) {
    PopupFixture ui;
    ui.OpenMapScreen();
    BuyCoinsPopup& shop = ui.Open<BuyCoinsPopup>(shop_names::BuyCoins);
    const scene::Scene& scene = ui.engine.scene;
    ASSERT_EQ(shop.boosterItems.size(), ui.config->BoosterItems.size());
    const scene::ObjectId hammer = shop.boosterItems[0];
    EXPECT_EQ(ui.Text(scene.FindChild(scene.FindChild(hammer, "BuyButton"), "price")), "100");
    EXPECT_EQ(ui.Text(scene.FindChild(hammer, "booster4")), "3") << "NumHammer";
    EXPECT_FALSE(scene.IsAlive(scene.FindChild(hammer, "booster1")))
        << "a hammer pack has no super bomb label";
    EXPECT_EQ(shop.GetTutorialPowerup(), shop.boosterItems[3]) << "the super bomb pack";
}

TEST(BuyCoinsPopup, APackTheCoinsCannotPayIsGreyAndBuyingItLeadsToTheCoinTab) {
    PopupFixture ui;
    ui.OpenMapScreen();
    ui.Prefs().SetInt("num_coins", 90);
    BuyCoinsPopup& shop =
        ui.Open<BuyCoinsPopup>(shop_names::BuyCoins, [](BuyCoinsPopup& s) { s.OnTab(2); });
    EXPECT_EQ(BuyButtonSprites(ui, shop)[0], "button_grey");
    ui.Tap(shop, "hammer/BuyButton");
    EXPECT_EQ(shop.CurrentTab(), BuyCoinsPopup::kCoinTab);
    EXPECT_EQ(Owned(ui, board::PowerupType::Hammer), 0);
    EXPECT_EQ(ui.Prefs().GetInt("num_coins"), 90);
}

TEST(BuyCoinsPopup, PayingWithExactlyEnoughCoinsSpendsAllAndGreysEveryPack) {
    PopupFixture ui;
    ui.OpenMapScreen();
    ui.Prefs().SetInt("num_coins", 100);
    ui.Prefs().SetInt(NumBoostersKey(board::PowerupType::Hammer), 1);
    BuyCoinsPopup& shop =
        ui.Open<BuyCoinsPopup>(shop_names::BuyCoins, [](BuyCoinsPopup& s) { s.OnTab(2); });
    EXPECT_EQ(BuyButtonSprites(ui, shop)[0], "button_green");
    EXPECT_EQ(BuyButtonSprites(ui, shop)[1], "button_grey");
    ui.sounds.Clear();
    ui.Tap(shop, "hammer/BuyButton");
    ui.RunFor(0.2);

    EXPECT_EQ(ui.Prefs().GetInt("num_coins"), 0);
    EXPECT_EQ(Owned(ui, board::PowerupType::Hammer), 4);
    EXPECT_EQ(ui.sounds.Audible(), (std::vector<std::string>{"coin", "coin"}))
        << "the balance's change and the purchase each play it";
    EXPECT_EQ(BuyButtonSprites(ui, shop), std::vector<std::string>(6, "button_grey"));
}

TEST(BuyCoinsPopup, BundlesAndTheCoinVideoOfferTheOtherTabs) {
    PopupFixture ui;
    ui.OpenMapScreen();
    ui.Prefs().SetInt("num_coins", 600);
    BuyCoinsPopup& shop = ui.Open<BuyCoinsPopup>(shop_names::BuyCoins);
    ui.Tap(shop, "bundle0/BuyButton");
    EXPECT_EQ(ui.Prefs().GetInt("num_coins"), 100);
    using board::PowerupType;
    EXPECT_EQ(Owned(ui, PowerupType::Hammer), 2);
    EXPECT_EQ(Owned(ui, PowerupType::RollingPin), 2);
    EXPECT_EQ(Owned(ui, PowerupType::SuperBomb), 1);
    EXPECT_EQ(Owned(ui, PowerupType::FiveMove), 1);
    EXPECT_EQ(Owned(ui, PowerupType::MagicRainbow), 1);
    EXPECT_EQ(Owned(ui, PowerupType::MagicWand), 1);
    EXPECT_EQ(ui.Sprite(ui.engine.scene.FindChild(shop.bundleItems[0], "BuyButton")), "button_grey")
        << "100 coins left: the bundle looks out of reach";
    ui.Tap(shop, "bundle0/BuyButton");
    EXPECT_EQ(shop.CurrentTab(), BuyCoinsPopup::kCoinTab) << "100 coins do not pay 500";
    EXPECT_TRUE(ui.Shown(shop.shortNote));
    EXPECT_EQ(ui.Text(shop.shortNote), "Not enough coins: 400 more needed.");

    ui.Tap(shop, "watch");
    ui.RunFor(0.5);
    EXPECT_EQ(ui.Prefs().GetInt("num_coins"), 125);
    EXPECT_EQ(ui.WatchAdsReasons(), std::vector<std::string>{"Watch for free coins"});
}

TEST(BuyCoinsPopup, OnTheGameScreenItHoldsTheBoardAndRefreshesThePowerupsAfter) {
    PopupFixture ui;
    test::RecordingGameScreen& game = ui.OpenGameScreen();
    // Opening shows the top canvas and then locks the input. Closing undoes both and refreshes the
    // booster counts last, since the shop may have added some.
    ui.Open<BuyCoinsPopup>(shop_names::BuyCoins, {}, true);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"OpenTopCanvas", "LockInput"}));
    ui.TapAt({0, 930});  // its panel
    ui.RunFor(0.6);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"OpenTopCanvas", "LockInput", "CloseTopCanvas",
                                                    "UnlockInput", "UpdatePowerupAmount"}));
}

TEST(BuyCoinsPopup, OnTheLevelMapClosingRefreshesTheStartPopup) {
    PopupFixture ui;
    test::RecordingMapScreen& map = ui.OpenMapScreen();
    BuyCoinsPopup& shop = ui.Open<BuyCoinsPopup>(shop_names::BuyCoins);
    ui.Tap(shop, "close");
    EXPECT_EQ(map.calls, std::vector<std::string>{"UpdatePowerupAmount"});
}

TEST(BuyLivesPopup, WithFullLivesTheRefillIsOffAndTheVideoGivesNoLifeBeyondTheMaximum) {
    PopupFixture ui;
    ui.OpenGameScreen();
    BuyLivesPopup& shop = ui.Open<BuyLivesPopup>(shop_names::BuyLives);
    EXPECT_EQ(ui.Sprite(shop.refillButtonImage), "button_grey");
    EXPECT_FALSE(Interactable(ui, shop.refillButton));

    ui.Tap(shop, "video");
    ui.RunFor(0.5);
    EXPECT_EQ(ui.Prefs().GetInt("num_lives"), 5);
    EXPECT_FALSE(Interactable(ui, shop.videoButton)) << "one video life per opening";
    EXPECT_EQ(ui.WatchAdsReasons(), std::vector<std::string>{"Watch for free life"});
}

TEST(BuyLivesPopup, AVideoGivesOneLife) {
    PopupFixture ui;
    ui.OpenGameScreen();
    ui.checker->RemoveLife();
    ui.checker->RemoveLife();
    BuyLivesPopup& shop = ui.Open<BuyLivesPopup>(shop_names::BuyLives);
    ui.Tap(shop, "video");
    ui.RunFor(0.5);
    EXPECT_EQ(ui.Prefs().GetInt("num_lives"), 4);
    EXPECT_EQ(Plays(ui, shop.livesParticles), 1);
    EXPECT_TRUE(Interactable(ui, shop.refillButton)) << "still below the maximum";
    EXPECT_FALSE(Interactable(ui, shop.videoButton));
    EXPECT_EQ(ui.Sprite(shop.videoButtonImage), "button_grey");
    EXPECT_EQ(ui.Text(shop.videoCaption), "One free life per visit: come back for another")
        << "greyed, and saying why";
}

TEST(BuyLivesPopup, AFailedVideoOpensTheConnectionNoticeAndGivesNothing) {
    PopupFixture ui(online::LocalAdOutcome::NotReady);
    ui.OpenGameScreen();
    ui.checker->RemoveLife();
    BuyLivesPopup& shop = ui.Open<BuyLivesPopup>(shop_names::BuyLives);
    ui.Tap(shop, "video");
    ui.RunFor(0.5);
    EXPECT_EQ(ui.Prefs().GetInt("num_lives"), 4);
    EXPECT_EQ(ui.OpenPopups(), (std::vector<std::string>{"BuyLivesPopup", "ConnectionPopup"}));
}

TEST(BuyLivesPopup, WithoutEnoughCoinsTheRefillGoesByTheCoinShopAndBack) {
    PopupFixture ui;
    ui.OpenGameScreen();
    ui.checker->RemoveLife();
    ui.Prefs().SetInt("num_coins", 149);
    BuyLivesPopup& shop = ui.Open<BuyLivesPopup>(shop_names::BuyLives, {}, true);
    ui.Tap(shop, "refill");
    ui.RunFor(0.6);
    EXPECT_EQ(ui.OpenPopups(), std::vector<std::string>{"BuyCoinsPopup"});
    auto* coinShop = ui.Screen().TopPopup<BuyCoinsPopup>();
    ASSERT_NE(coinShop, nullptr);
    EXPECT_EQ(coinShop->CurrentTab(), BuyCoinsPopup::kCoinTab);
    EXPECT_EQ(ui.Text(coinShop->shortNote), "Not enough coins: 1 more needed.");
    EXPECT_EQ(ui.Prefs().GetInt("num_lives"), 4);

    ui.Tap(*coinShop, "close");
    ui.RunFor(0.6);
    EXPECT_EQ(ui.OpenPopups(), std::vector<std::string>{"BuyLivesPopup"}) << "a fresh lives shop";
}

TEST(BuyPowerupsPopup, ShowsTheOfferOfItsPowerup) {
    struct Case {
        board::PowerupType type;
        std::string name;
        std::string description;
        std::string amount;
        std::string price;
    };
    using board::PowerupType;
    // The shown names differ from the type names: RollingPin is offered as Bomb and MagicWand as
    // Color bomb. SuperBomb has no offer of its own and keeps the general texts, though its sprite
    // must still match.
    const std::vector<Case> cases{
        {PowerupType::Hammer, "Hammer", "Destroys a single tile.", "x3", "100"},
        {PowerupType::RollingPin, "Bomb", "Destroys nine tiles.", "x3", "120"},
        {PowerupType::Swap, "Swap", "Swaps two tiles.", "x2", "80"},
        {PowerupType::MagicWand, "Color bomb", "Destroys all tiles of the selected color.", "x4",
         "150"},
        {PowerupType::SuperBomb, "Powerup", "", "", ""},  // left as designed
    };
    PopupFixture ui;
    ui.OpenGameScreen();
    for (const Case& c : cases) {
        BuyPowerupsPopup& offer = ui.Open<BuyPowerupsPopup>(
            shop_names::BuyPowerups, [&](BuyPowerupsPopup& p) { p.Initialize(c.type, nullptr); });
        // Line breaks in the description belong to the layout, so they become spaces before the
        // comparison with the plain text.
        std::string description = ui.Text(offer.powerupDescriptionText);
        std::replace(description.begin(), description.end(), '\n', ' ');
        EXPECT_EQ(ui.Text(offer.powerupNameText), c.name);
        EXPECT_EQ(description, c.description) << c.name;
        EXPECT_EQ(ui.Text(offer.powerupAmountText), c.amount) << c.name;
        EXPECT_EQ(ui.Text(offer.powerupPriceText), c.price) << c.name;
        // powerupSprites is indexed by the numeric value of the type, so its order must follow the
        // enum.
        EXPECT_EQ(ui.Sprite(offer.powerupImage),
                  offer.powerupSprites[static_cast<std::size_t>(c.type)])
            << c.name;
        ui.Screen().CloseCurrentPopup();
        ui.RunFor(0.6);
    }
}

// Takes the place of the booster button that is told the new count after a purchase. It keeps the
// values in order, so a test sees both how often it was told and with what.
class RecordingAmount final : public PowerupAmountView {
public:
    void UpdateAmount(int newAmount) override { amounts.push_back(newAmount); }
    std::vector<int> amounts;
};

TEST(BuyPowerupsPopup, BuysOnTheGameScreenAndSendsAPlayerShortOfCoinsForMore) {
    PopupFixture ui;
    test::RecordingGameScreen& game = ui.OpenGameScreen();
    RecordingAmount button;
    ui.Prefs().SetInt(NumBoostersKey(board::PowerupType::Hammer), 2);
    ui.Prefs().SetInt("num_coins", 99);
    const auto initialize = [&](BuyPowerupsPopup& p) {
        p.Initialize(board::PowerupType::Hammer, &button);
    };
    BuyPowerupsPopup& offer = ui.Open<BuyPowerupsPopup>(shop_names::BuyPowerups, initialize, true);
    ui.Tap(offer, "buy");
    ui.RunFor(0.6);
    EXPECT_EQ(ui.OpenPopups(), std::vector<std::string>{"BuyCoinsPopup"});
    EXPECT_EQ(Owned(ui, board::PowerupType::Hammer), 2);

    ui.Prefs().SetInt("num_coins", 100);
    ui.Screen().CloseCurrentPopup();
    ui.RunFor(0.6);
    auto* retry = ui.Screen().TopPopup<BuyPowerupsPopup>();
    ASSERT_NE(retry, nullptr) << "the same offer comes back";
    EXPECT_EQ(ui.Text(retry->powerupNameText), "Hammer");

    ui.sounds.Clear();
    game.calls.clear();
    ui.Tap(*retry, "buy");
    EXPECT_EQ(ui.Prefs().GetInt("num_coins"), 0);
    EXPECT_EQ(Owned(ui, board::PowerupType::Hammer), 5);
    EXPECT_EQ(button.amounts, std::vector<int>{5});
    EXPECT_EQ(ui.sounds.Audible(), std::vector<std::string>{"BuyCoinsButton"});
    EXPECT_EQ(game.calls, (std::vector<std::string>{"CloseTopCanvas", "UnlockInput"}))
        << "no refresh of the buttons beyond the one bought for";
}

TEST(BuyPowerupsPopup, BuysNothingOffTheGameScreen) {
    PopupFixture ui;
    ui.OpenMapScreen();
    ui.Prefs().SetInt("num_coins", 500);
    BuyPowerupsPopup& offer = ui.Open<BuyPowerupsPopup>(
        shop_names::BuyPowerups,
        [](BuyPowerupsPopup& p) { p.Initialize(board::PowerupType::Hammer, nullptr); });
    ui.Tap(offer, "buy");
    ui.RunFor(0.6);
    EXPECT_EQ(ui.Prefs().GetInt("num_coins"), 500);
    EXPECT_EQ(Owned(ui, board::PowerupType::Hammer), 0);
    EXPECT_TRUE(ui.OpenPopups().empty());
}

}  // namespace
}  // namespace cf::economy
