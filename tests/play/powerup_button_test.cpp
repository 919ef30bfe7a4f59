#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/shop/buy_coins_popup.h"
#include "platform/audio/sound_player.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/components.h"
#include "platform/services/game_services.h"
#include "play/in_level_interface.h"
#include "play/play_fixture.h"
#include "play/powerup_button.h"
#include "systems/player_input_system.h"
#include "systems/powerup_arming.h"
#include "systems/powerup_resolution_system.h"
#include "systems/update_remaining_moves_ui_system.h"
#include "ui/elements.h"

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

const play::PowerupButton* ButtonOf(play::GameScreen& screen, PowerupType type) {
    for (const play::PowerupButton* candidate : screen.PowerupButtons()) {
        if (candidate->Type() == type) {
            return candidate;
        }
    }
    return nullptr;
}

void Tap(PlayFixture& f, render::Vec2 at) {
    input::PointerState tap;
    tap.x = at.x;
    tap.y = at.y;
    tap.wentDown = tap.held = true;
    f.game->Frame(tap);
    tap.wentDown = tap.held = false;
    tap.wentUp = true;
    f.game->Frame(tap);
}

// Each way of taking an armed powerup back returns the one paid and hands the board back.
TEST(PowerupButtonInLevel, AnArmedPowerupCanBeTakenBackForFree) {
    enum class Way { PressAgain, TapBesideTheBoard, Cancel, PressAnother };
    for (const Way way :
         {Way::PressAgain, Way::TapBesideTheBoard, Way::Cancel, Way::PressAnother}) {
        SCOPED_TRACE(static_cast<int>(way));
        PlayOptions options;
        options.prefs = {{OwnedPowerupKey(PowerupType::Hammer), 2},
                         {OwnedPowerupKey(PowerupType::RollingPin), 1}};
        PlayFixture f(PlayLevel({"R R R Y", "G B Y B", "R R R G"}), options);
        ASSERT_TRUE(f.Start());
        play::GameScreen& screen = f.Screen();
        f.Press("GameScreen", "Hammer");
        f.Settle();
        ASSERT_TRUE(screen.IsWaitingForPowerupTap());
        ASSERT_EQ(f.Stored(OwnedPowerupKey(PowerupType::Hammer)), 1);
        switch (way) {
            case Way::PressAgain:
                f.Press("GameScreen", "Hammer");
                break;
            case Way::TapBesideTheBoard: {
                const render::Vec2 first = screen.CellScreenPoint(0, 1);
                const render::Vec2 second = screen.CellScreenPoint(1, 1);
                Tap(f, {first.x - 1.5f * (second.x - first.x), first.y});
                break;
            }
            case Way::Cancel:
                EXPECT_TRUE(screen.CancelArmedPowerup());
                break;
            case Way::PressAnother:
                f.Press("GameScreen", "RollingPin");
                break;
        }
        f.Settle();
        EXPECT_EQ(f.Stored(OwnedPowerupKey(PowerupType::Hammer)), 2);
        EXPECT_EQ(ButtonOf(screen, PowerupType::Hammer)->IsAmountShown(), true);
        if (way == Way::PressAnother) {
            ASSERT_NE(screen.ArmedPowerup(), nullptr);
            EXPECT_EQ(screen.ArmedPowerup()->Powerup(), PowerupType::RollingPin);
            EXPECT_EQ(f.Stored(OwnedPowerupKey(PowerupType::RollingPin)), 0);
            continue;
        }
        EXPECT_EQ(screen.ArmedPowerup(), nullptr);
        EXPECT_FALSE(screen.IsPowerupOverlayShown());
        EXPECT_FALSE(screen.Input().Flags().IsInputLocked());
        EXPECT_FALSE(screen.CancelArmedPowerup()) << "nothing left to take back";
        // The board plays on as before.
        f.Swipe({{0, 0}, {1, 0}, {2, 0}});
        EXPECT_EQ(screen.Moves().NumRemainingMoves(), 4);
    }
}

TEST(PowerupButtonInLevel, OnceItsTargetIsTappedThePowerupCannotBeTakenBack) {
    PlayOptions options;
    options.prefs = {{OwnedPowerupKey(PowerupType::Hammer), 2}};
    PlayFixture f(PlayLevel({"R R R Y", "G B Y B", "R R R G"}), options);
    ASSERT_TRUE(f.Start());
    play::GameScreen& screen = f.Screen();
    f.Press("GameScreen", "Hammer");
    f.Settle();
    Tap(f, screen.CellScreenPoint(1, 1));
    ASSERT_NE(screen.ArmedPowerup(), nullptr);
    ASSERT_TRUE(screen.ArmedPowerup()->IsWaitingForEffect());
    EXPECT_FALSE(screen.CancelArmedPowerup());
    f.Press("GameScreen", "Hammer");
    EXPECT_EQ(f.Stored(OwnedPowerupKey(PowerupType::Hammer)), 1) << "neither returned nor paid";
    f.Settle();
    EXPECT_EQ(screen.ArmedPowerup(), nullptr);
    EXPECT_EQ(f.Stored(OwnedPowerupKey(PowerupType::Hammer)), 1);
}

// A pre-game button of the start or lose popup, on a scene of its own.
class PregameButton : public ::testing::Test {
protected:
    PregameButton() {
        const scene::ObjectId root =
            ui::CreateElement(scene, "Root", scene::kNullObject, ui::RectTransform::Stretch());
        button = std::make_unique<play::PowerupButton>(
            services.Services(), scene,
            play::BuildPowerupButtonObjects(scene, root, "FiveMove", {}, "powerup_FiveMove", 0),
            PowerupType::FiveMove);
    }
    GameServicesStore services;
    audio::RecordingSoundSink sounds{services.Prefs()};
    audio::ScopedSoundSink soundScope{services.Sound(), sounds};
    scene::Scene scene;
    std::unique_ptr<play::PowerupButton> button;
};

TEST_F(PregameButton, AChosenPowerupIsPaidAndMarkedWhenTheLevelStarts) {
    services.Prefs().SetInt(OwnedPowerupKey(PowerupType::FiveMove), 2);
    button->Initialize();
    EXPECT_TRUE(button->IsAmountShown());
    button->OnSelectedBooster();
    EXPECT_TRUE(button->IsChosen());
    EXPECT_FALSE(button->IsAmountShown());
    EXPECT_EQ(sounds.Audible(), std::vector<std::string>{"ActiveBooster"});
    button->OnRegisterBoosterForLevel();
    EXPECT_EQ(services.Prefs().GetInt(OwnedPowerupKey(PowerupType::FiveMove)), 1);
    EXPECT_EQ(services.Prefs().GetInt(UsePowerupKey(PowerupType::FiveMove)), 1);
}

TEST_F(PregameButton, UnchosenOrNoLongerOwnedIsNotApplied) {
    services.Prefs().SetInt(OwnedPowerupKey(PowerupType::FiveMove), 2);
    services.Prefs().SetInt(UsePowerupKey(PowerupType::FiveMove), 1);
    button->Initialize();
    button->OnSelectedBooster();
    button->OnSelectedBooster();  // chosen, then not
    EXPECT_FALSE(button->IsChosen());
    button->OnRegisterBoosterForLevel();
    EXPECT_EQ(services.Prefs().GetInt(UsePowerupKey(PowerupType::FiveMove)), 0);
    EXPECT_EQ(services.Prefs().GetInt(OwnedPowerupKey(PowerupType::FiveMove)), 2);

    button->OnSelectedBooster();
    services.Prefs().SetInt(OwnedPowerupKey(PowerupType::FiveMove), 0);  // spent elsewhere
    button->OnRegisterBoosterForLevel();
    EXPECT_EQ(services.Prefs().GetInt(UsePowerupKey(PowerupType::FiveMove)), 0);
    EXPECT_EQ(services.Prefs().GetInt(OwnedPowerupKey(PowerupType::FiveMove)), 0);
}

}  // namespace
}  // namespace cf::test
