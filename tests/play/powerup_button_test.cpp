#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/preferences.h"
#include "platform/scene/components.h"
#include "play/in_level_interface.h"
#include "play/play_fixture.h"
#include "play/powerup_button.h"
#include "economy/shop/buy_coins_popup.h"
#include "systems/powerup_arming.h"
#include "systems/powerup_resolution_system.h"
#include "ui/elements.h"
#include "ui/sound_player.h"

namespace cf::test {
namespace {

using board::PowerupType;
using systems::OwnedPowerupKey;
using systems::UsePowerupKey;

struct PressCase {
    PowerupType type;
    int owned;
    bool arms;  // else nothing is armed
    bool shop;  // the coin shop opens on its powerups tab
    int ownedAfter;
};

TEST(PowerupButtonInLevel, APressArmsPaysOrOffersTheShop) {
    const PressCase cases[] = {
        {PowerupType::Hammer, 1, true, false, 0},
        {PowerupType::RollingPin, 3, true, false, 2},
        {PowerupType::RollingPin, 0, false, true, 0},
        {PowerupType::MagicWand, 3, false, false, 3},  // the level does not offer it
    };
    for (const PressCase& c : cases) {
        const std::string name(board::EnumName(c.type));
        SCOPED_TRACE(name + " with " + std::to_string(c.owned));
        PlayOptions options;
        options.prefs = {{OwnedPowerupKey(c.type), c.owned}};
        PlayFixture f(PlayLevel({"R R R Y", "G B Y B", "R R R G"}), options);
        ASSERT_TRUE(f.Start());
        f.TakeAnalytics();
        f.Press("GameScreen", name);
        f.Settle();
        play::GameScreen& screen = f.Screen();
        EXPECT_EQ(f.Stored(OwnedPowerupKey(c.type)), c.ownedAfter);
        const systems::PowerupResolutionSystem* armed = screen.ArmedPowerup();
        EXPECT_EQ(armed != nullptr, c.arms);
        EXPECT_EQ(screen.IsPowerupOverlayShown(), c.arms);
        const auto analytics = f.TakeAnalytics();
        EXPECT_EQ(analytics.size(), c.arms ? 1u : 0u);
        if (c.arms) {
            EXPECT_EQ(armed->Powerup(), c.type);
            EXPECT_EQ(analytics.front(), "level_data use_powerup=" + name);
            const auto* prompt =
                screen.Scene().GetComponent<scene::Label>(screen.Interface().powerupText);
            EXPECT_EQ(prompt->text, systems::PowerupOverlayText(c.type));
        }
        const play::PowerupButton* button = nullptr;
        for (const play::PowerupButton* candidate : screen.PowerupButtons()) {
            if (candidate->Type() == c.type) {
                button = candidate;
            }
        }
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->IsAmountShown(), c.ownedAfter > 0 && c.type != PowerupType::MagicWand);
        if (c.shop) {
            ASSERT_EQ(f.Popups(), std::vector<std::string>{"BuyCoinsPopup"});
            const auto* shop = dynamic_cast<economy::BuyCoinsPopup*>(
                screen.FindPopup(f.game->FindOpenPopup("BuyCoinsPopup")));
            ASSERT_NE(shop, nullptr);
            EXPECT_EQ(shop->CurrentTab(), economy::BuyCoinsPopup::kPowerupsTab);
        } else {
            EXPECT_TRUE(f.Popups().empty());
        }
    }
}

// A pre-game button of the start or lose popup, on a scene of its own.
class PregameButton : public ::testing::Test {
protected:
    PregameButton() : previous_(prefs::Install(std::make_unique<prefs::Preferences>())) {
        const scene::ObjectId root =
            ui::CreateElement(scene, "Root", scene::kNullObject, ui::RectTransform::Stretch());
        button = std::make_unique<play::PowerupButton>(
            scene,
            play::BuildPowerupButtonObjects(scene, root, "FiveMove", {}, "powerup_FiveMove", 0),
            PowerupType::FiveMove);
    }
    ~PregameButton() override { prefs::Install(std::move(previous_)); }

    std::unique_ptr<prefs::Preferences> previous_;
    ui::RecordingSoundSink sounds;
    ui::ScopedSoundSink soundScope{sounds};
    scene::Scene scene;
    std::unique_ptr<play::PowerupButton> button;
};

TEST_F(PregameButton, AChosenPowerupIsPaidAndMarkedWhenTheLevelStarts) {
    prefs::Current().SetInt(OwnedPowerupKey(PowerupType::FiveMove), 2);
    button->Initialize();
    EXPECT_TRUE(button->IsAmountShown());
    button->OnSelectedBooster();
    EXPECT_TRUE(button->IsChosen());
    EXPECT_FALSE(button->IsAmountShown());
    EXPECT_EQ(sounds.Audible(), std::vector<std::string>{"ActiveBooster"});
    button->OnRegisterBoosterForLevel();
    EXPECT_EQ(prefs::Current().GetInt(OwnedPowerupKey(PowerupType::FiveMove)), 1);
    EXPECT_EQ(prefs::Current().GetInt(UsePowerupKey(PowerupType::FiveMove)), 1);
}

TEST_F(PregameButton, UnchosenOrNoLongerOwnedIsNotApplied) {
    prefs::Current().SetInt(OwnedPowerupKey(PowerupType::FiveMove), 2);
    prefs::Current().SetInt(UsePowerupKey(PowerupType::FiveMove), 1);
    button->Initialize();
    button->OnSelectedBooster();
    button->OnSelectedBooster();  // chosen, then not
    EXPECT_FALSE(button->IsChosen());
    button->OnRegisterBoosterForLevel();
    EXPECT_EQ(prefs::Current().GetInt(UsePowerupKey(PowerupType::FiveMove)), 0);
    EXPECT_EQ(prefs::Current().GetInt(OwnedPowerupKey(PowerupType::FiveMove)), 2);

    button->OnSelectedBooster();
    prefs::Current().SetInt(OwnedPowerupKey(PowerupType::FiveMove), 0);  // spent elsewhere
    button->OnRegisterBoosterForLevel();
    EXPECT_EQ(prefs::Current().GetInt(UsePowerupKey(PowerupType::FiveMove)), 0);
    EXPECT_EQ(prefs::Current().GetInt(OwnedPowerupKey(PowerupType::FiveMove)), 0);
}

}  // namespace
}  // namespace cf::test
