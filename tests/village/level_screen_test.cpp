#include "village/level_screen.h"

#include <gtest/gtest.h>

#include "online/game_ads.h"
#include "platform/prefs/preferences.h"
#include "play/popups/alert_popup.h"
#include "play/popups/start_game_popup.h"
#include "ui/game_helper.h"
#include "ui/popup_kit.h"
#include "village/level_map_layout.h"
#include "village/level_map_rating.h"
#include "village/level_screen_dump.h"
#include "village/level_screen_fixture.h"

namespace cf::village {
namespace {

using test::LevelScreenFixture;

std::vector<std::string> States(const LevelScreen& map, int from, int to) {
    std::vector<std::string> states;
    for (int level = from; level <= to; ++level) {
        states.emplace_back(StateName(map.Button(level)->state));
    }
    return states;
}

class LevelScreenTest : public ::testing::Test {
protected:
    ui::Vec2 ButtonCentre(int level) {
        return ui::WorldRect(ui.engine.scene, ui.Map().FindButton(LevelButtonName(level))).center;
    }

    LevelScreenFixture ui;
};

TEST_F(LevelScreenTest, ANewPlayerSeesLevelOneCurrentAndTheRestLocked) {
    LevelScreen& map = ui.OpenMap();

    EXPECT_EQ(States(map, 1, 3), (std::vector<std::string>{"current", "locked", "locked"}));
    EXPECT_EQ(map.Button(200)->state, LevelButtonState::Locked);
    EXPECT_EQ(map.AvatarLevel(), 1);
    EXPECT_TRUE(map.ScrollingEnabled());
    EXPECT_EQ(map.ExploredPieces(), 2);
    EXPECT_EQ(ui.PopupResources(), std::vector<std::string>{}) << "no rating reminder yet";
    EXPECT_EQ(ui.services.Prefs().GetInt("first_levelScreen"), 1);
    EXPECT_EQ(ui.comingFromMap, 1);
    const scene::ObjectId pieces = map.levelMaps;
    EXPECT_EQ(ui.Sprite(ui.engine.scene.Children(pieces)[1]), "map_piece_2");
    EXPECT_EQ(ui.Sprite(ui.engine.scene.Children(pieces)[2]), "map_piece_unexplored");
    const float half = ui.shell.Context().CanvasSize().y * 0.5f;
    EXPECT_GT(map.ButtonScreenY(1), -half + 200.0f) << "in view, above the bottom bar";
    EXPECT_LT(map.ButtonScreenY(1), 0.0f) << "as near the middle as the map's end allows";

    const auto firstVisits = [this] {
        int count = 0;
        for (const online::AnalyticsEvent& event : ui.analytics->TakeSent()) {
            count += event.name == "first_loading_levelScreen" ? 1 : 0;
        }
        return count;
    };
    ui.RunFor(0.5);
    EXPECT_EQ(firstVisits(), 1);
    ui.OpenMap();  // a new screen: `map` is gone
    ui.RunFor(0.5);
    EXPECT_EQ(firstVisits(), 0) << "reported on the first visit only";
}

TEST_F(LevelScreenTest, PlayedButtonsShowTheirStoredStars) {
    LevelScreen& map = ui.OpenMap({{"next_level", 6},
                                   {"level_stars_1", 2},
                                   {"level_stars_2", 0},
                                   {"level_stars_3", 3},
                                   {"level_stars_4", 7},
                                   {"level_stars_5", 1}});
    EXPECT_EQ(States(map, 1, 7), (std::vector<std::string>{"played", "played", "played", "played",
                                                           "played", "current", "locked"}));
    const int expected[] = {2, 0, 3, 0, 1};
    for (int level = 1; level <= 5; ++level) {
        const LevelButton& button = *map.Button(level);
        EXPECT_EQ(button.stars, expected[level - 1]) << "level " << level;
        const scene::ObjectId stars[] = {button.star1, button.star2, button.star3};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(ui.Sprite(stars[i]), i < expected[level - 1] ? "map_star_on" : "map_star_off")
                << "level " << level << " star " << i + 1;
        }
    }
    const LevelButton& current = *map.Button(6);
    EXPECT_FALSE(ui.Shown(current.star1));
    const LevelButton& locked = *map.Button(7);
    EXPECT_FALSE(ui.Shown(locked.numLevelText));
    EXPECT_FALSE(ui.Shown(locked.star3));
}

TEST_F(LevelScreenTest, ExploredPiecesFollowTheNextLevel) {
    struct Case {
        int next;
        int pieces;
        int avatar;
    };
    for (const Case c : {Case{1, 2, 1}, Case{19, 2, 19}, Case{20, 3, 20}, Case{40, 4, 40},
                         Case{180, 10, 180}, Case{250, 10, 200}}) {
        LevelScreenFixture fresh;
        LevelScreen& map = fresh.OpenMap({{"next_level", c.next}});
        EXPECT_EQ(map.ExploredPieces(), c.pieces) << "next " << c.next;
        EXPECT_EQ(map.AvatarLevel(), c.avatar) << "next " << c.next;
    }
}

TEST_F(LevelScreenTest, TheAvatarWalksFromTheLastWonLevelToTheNewCurrentOne) {
    LevelScreen& map =
        ui.OpenMap({{"next_level", 8}, {"last_selected_level", 7}, {"unlocked_next_level", 1}});
    scene::Scene& scene = ui.engine.scene;
    const float startY = scene.LocalPosition(map.avatarMarker).y;
    EXPECT_EQ(map.AvatarLevel(), 7);
    EXPECT_FALSE(map.ScrollingEnabled()) << "the map is still while the avatar walks";

    ui.RunFor(0.45);
    EXPECT_FLOAT_EQ(scene.LocalPosition(map.avatarMarker).y, startY) << "it waits 0.5 s first";
    ui.RunFor(0.5);
    EXPECT_GT(scene.LocalPosition(map.avatarMarker).y, startY);
    EXPECT_FALSE(map.ScrollingEnabled());
    ui.RunFor(0.4);
    EXPECT_EQ(map.AvatarLevel(), 8);
    EXPECT_TRUE(map.ScrollingEnabled());
    const float targetY =
        map_layout::ButtonPosition(8).y - map_layout::kMapHeight * 0.5f +
        map_layout::AvatarOffset(ui::GameHelper::GetDeviceRes(ui.services.Services().screen));
    EXPECT_NEAR(scene.LocalPosition(map.avatarMarker).y, targetY, 8.0f)
        << "standing over button 8, bobbing a little";
}

TEST_F(LevelScreenTest, ASignedInPlayersPictureReplacesTheDefaultAvatar) {
    std::string picture;
    ui.facebookAvatar = [&picture] { return picture; };
    EXPECT_EQ(ui.Sprite(ui.OpenMap().avatarMarker), "map_avatar") << "not loaded yet";
    picture = "facebook_avatar";
    EXPECT_EQ(ui.Sprite(ui.OpenMap().avatarMarker), "facebook_avatar");
}

TEST_F(LevelScreenTest, AReplayPlacesTheAvatarOnTheCurrentLevelAtOnce) {
    LevelScreen& map =
        ui.OpenMap({{"next_level", 8}, {"last_selected_level", 3}, {"unlocked_next_level", 0}});
    EXPECT_EQ(map.AvatarLevel(), 8);
    EXPECT_TRUE(map.ScrollingEnabled());
    const float y0 = ui.engine.scene.LocalPosition(map.avatarMarker).y;
    ui.RunFor(0.5);
    EXPECT_NE(ui.engine.scene.LocalPosition(map.avatarMarker).y, y0) << "it bobs";
}

TEST_F(LevelScreenTest, TheCloudCoversLevelsAheadByScreenShape) {
    struct Case {
        int width, height;
        int cloud;
    };
    // Offsets 840, 720 and 600 above the current button, 140 between levels.
    for (const Case c : {Case{1536, 2048, 16}, Case{1080, 1920, 16}, Case{1080, 2340, 15}}) {
        LevelScreenFixture fresh;
        ui::GameHelper::SetScreenSize(fresh.services.Services().screen, c.width, c.height);
        LevelScreen& map = fresh.OpenMap({{"next_level", 10}});
        EXPECT_EQ(map.CloudLevel(), c.cloud) << c.width << " x " << c.height;
        EXPECT_TRUE(fresh.Shown(map.cloudBlock));
    }
    LevelScreen& map = ui.OpenMap({{"next_level", 200}});
    EXPECT_EQ(map.CloudLevel(), 0) << "nothing left to cover";
}

TEST_F(LevelScreenTest, ALevelButtonOpensTheStartPopupOnItsLevel) {
    ui.OpenMap({{"next_level", 3}});
    ui.TapAt(ButtonCentre(2));
    ui.RunFor(0.5);
    ASSERT_EQ(ui.PopupResources(), std::vector<std::string>{"Popups/StartGamePopup"});
    auto* popup = ui.Screen().TopPopup<play::StartGamePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->numLevel, 2);
    EXPECT_EQ(ui.Map().startPopup, popup->Root());
}

TEST_F(LevelScreenTest, LockedMissingAndLivelessChoicesDoNotStartALevel) {
    ui.levelExists = [](std::string_view name) { return name != "Levels/2"; };
    ui.OpenMap({{"next_level", 3}});
    ui.TapAt(ButtonCentre(4));
    ui.RunFor(0.5);
    EXPECT_EQ(ui.PopupResources(), std::vector<std::string>{}) << "locked";

    ui.TapAt(ButtonCentre(2));
    ui.RunFor(0.5);
    ASSERT_EQ(ui.PopupResources(), std::vector<std::string>{"Popups/AlertPopup"});
    EXPECT_EQ(ui.Screen().TopPopup<play::AlertPopup>()->Text(), "This level does not exist.");
    ui.Screen().CloseCurrentPopup();
    ui.RunFor(1.0);

    ui.services.Prefs().SetInt("num_lives", 0);
    ui.TapAt(ButtonCentre(3));
    ui.RunFor(0.5);
    EXPECT_EQ(ui.PopupResources(), std::vector<std::string>{"Popups/BuyLivesPopup"});
}

TEST_F(LevelScreenTest, DraggingScrollsWithInertiaWithinTheLimitsAndIsNoTap) {
    LevelScreen& map = ui.OpenMap({{"next_level", 3}});
    const MapScroller& scroller = map.Scroller();
    const float start = scroller.Position();
    const ui::Vec2 onButton = ButtonCentre(2);

    // Down the screen, then held still: the map follows the finger and does not glide, and the
    // press on button 2 is no tap.
    ui.Drag(onButton, {onButton.x, onButton.y - 500.0f}, 30, 40);
    EXPECT_NEAR(scroller.Position(), start - 500.0f, 1.0f);
    ui.RunFor(0.5);
    EXPECT_EQ(ui.PopupResources(), std::vector<std::string>{});

    // A quick flick glides on and slows to a stop.
    const float beforeFlick = scroller.Position();
    ui.Drag({0, 200}, {0, -400}, 6);
    const float released = scroller.Position();
    EXPECT_LT(released, beforeFlick - 600.0f);
    ui.RunFor(0.2);
    const float gliding = scroller.Position();
    EXPECT_LT(gliding, released - 50.0f);
    ui.RunFor(5.0);
    EXPECT_EQ(scroller.Velocity(), 0.0f);
    const float rest = scroller.Position();
    ui.RunFor(0.5);
    EXPECT_EQ(scroller.Position(), rest);

    // Far past the bottom of the map: it stops at its limit.
    for (int i = 0; i < 5; ++i) {
        ui.Drag({0, -700}, {0, 700}, 4);
    }
    ui.RunFor(3.0);
    EXPECT_EQ(scroller.Position(), scroller.Max());
    EXPECT_GT(map.ButtonScreenY(1), -ui.shell.Context().CanvasSize().y * 0.5f + 200.0f)
        << "level 1 stays above the bottom bar";

    ui.engine.pointer.wheel = 2.0f;
    ui.Step();
    ui.engine.pointer.wheel = 0.0f;
    EXPECT_EQ(scroller.Position(), scroller.Max() - 2.0f * MapScroller::kWheelStep);
}

TEST_F(LevelScreenTest, TheMapIgnoresDragsWhileAPopupIsOpen) {
    LevelScreen& map = ui.OpenMap({{"next_level", 3}});
    ui.Map().OnSettingsButtonPressed();
    ui.RunFor(0.5);
    ASSERT_EQ(ui.PopupResources(), std::vector<std::string>{"Popups/LevelSettingsPopup"});
    const float start = map.Scroller().Position();
    ui.Drag({0, 600}, {0, 0}, 10);
    EXPECT_EQ(map.Scroller().Position(), start);
}

TEST_F(LevelScreenTest, FindButtonBringsALevelIntoViewAndOnlyNearButtonsStayOn) {
    LevelScreen& map = ui.OpenMap({{"next_level", 3}});
    EXPECT_LT(map.ActiveButtons(), 40) << "buttons far outside the view are switched off";
    const scene::ObjectId button = map.FindButton("level/150");
    ASSERT_FALSE(button.IsNull());
    EXPECT_TRUE(ui.Shown(button));
    EXPECT_LT(std::abs(map.ButtonScreenY(150)), ui.shell.Context().CanvasSize().y * 0.5f - 250.0f);
    EXPECT_FALSE(ui.Shown(map.FindButton("level/1") == button ? button : scene::kNullObject));
    EXPECT_TRUE(map.FindButton("level/201").IsNull());
    EXPECT_TRUE(map.FindButton("level/x").IsNull());
    EXPECT_FALSE(map.FindButton("shop").IsNull());
    EXPECT_EQ(map.ButtonNames().size(), 206u);
}

TEST_F(LevelScreenTest, BarButtonsOpenTheirPopupsAndUnknownOnesOpenNothing) {
    ui.OpenMap({{"next_level", 3}});
    struct Case {
        const char* button;
        std::vector<std::string> popups;
    };
    for (const Case& c :
         {Case{"shop", {"Popups/BuyCoinsPopup"}}, Case{"settings", {"Popups/LevelSettingsPopup"}},
          Case{"cake", {}}, Case{"ranking", {}}}) {
        ASSERT_TRUE(ui::kit::PressButton(ui.engine.scene, ui.Screen().Root(), c.button));
        ui.RunFor(0.6);
        EXPECT_EQ(ui.PopupResources(), c.popups) << c.button;
        while (ui.Screen().HasOpenPopup()) {
            ui.Screen().CloseCurrentPopup();
            ui.RunFor(1.0);
        }
    }
}

TEST_F(LevelScreenTest, TheRatingReminderComesFromLevelTwelveEveryThreeDays) {
    ui.OpenMap({{"next_level", 11}});
    EXPECT_EQ(ui.PopupResources(), std::vector<std::string>{});

    ui.OpenMap({{"next_level", 12}});
    ui.RunFor(0.3);
    EXPECT_EQ(ui.PopupResources(), std::vector<std::string>{"Popups/RatePopup"});
    const std::string stored = ui.services.Prefs().GetString("rateus");
    ASSERT_TRUE(DecodeUtcTime(stored).has_value());
    EXPECT_EQ(*DecodeUtcTime(stored), ui.clock.Now());

    ui.clock.Advance(std::chrono::hours(71));
    ui.OpenMap();
    ui.RunFor(0.3);
    EXPECT_EQ(ui.PopupResources(), std::vector<std::string>{}) << "within three days";
    EXPECT_EQ(ui.services.Prefs().GetString("rateus"), stored);

    ui.clock.Advance(std::chrono::hours(1));
    ui.OpenMap();
    ui.RunFor(0.3);
    EXPECT_EQ(ui.PopupResources(), std::vector<std::string>{"Popups/RatePopup"});
}

TEST(RatingReminder, StoredValuesAreUtcTicksSinceYearOne) {
    const economy::LocalTime epoch{};
    EXPECT_EQ(EncodeUtcTime(epoch), "5233041986427387904");  // 621355968000000000 | 1 << 62
    EXPECT_EQ(DecodeUtcTime("5233041986427387904"), epoch);
    for (const char* bad : {"", "12x", "621355968000000000", "-5", "99999999999999999999"}) {
        EXPECT_FALSE(DecodeUtcTime(bad).has_value()) << bad;
    }
    EXPECT_TRUE(RatingReminderDue(12, false, "garbage", epoch)) << "a damaged value is replaced";
    EXPECT_FALSE(RatingReminderDue(12, true, "", epoch)) << "not over another popup";
}

TEST_F(LevelScreenTest, TheDumpListsButtonsAvatarCloudAndPieces) {
    LevelScreen& map = ui.OpenMap({{"next_level", 2}, {"level_stars_1", 3}});
    const nlohmann::ordered_json dump = DumpLevelMap(map);
    ASSERT_EQ(dump["buttons"].size(), 200u);
    EXPECT_EQ(dump["buttons"][0].dump(), R"({"level":1,"state":"played","stars":3})");
    EXPECT_EQ(dump["buttons"][1]["state"], "current");
    EXPECT_EQ(dump["avatar"], 2);
    EXPECT_EQ(dump["cloud"], 8);
    EXPECT_EQ(dump["pieces"], 2);
    EXPECT_EQ(dump["scrolling"], true);
}

}  // namespace
}  // namespace cf::village

namespace cf::village {
namespace {

TEST(LevelScreenMarks, TheHardestLevelsCarryTheirMarkOnTheMapAndInTheStartPopup) {
    test::LevelScreenFixture ui;
    auto table = std::make_shared<board::LevelDifficulty>();
    table->Plays = 10;
    table->HardAtOrBelow = 0.5f;
    table->SuperHardAtOrBelow = 0.2f;
    table->Levels = {{1, 0.9f}, {2, 0.1f}, {3, 0.4f}};
    ui.difficulty = table;
    LevelScreen& map = ui.OpenMap({{"next_level", 4}});
    EXPECT_EQ(map.Button(1)->mark, LevelMark::None);
    EXPECT_EQ(map.Button(2)->mark, LevelMark::SuperHard);
    EXPECT_EQ(map.Button(3)->mark, LevelMark::Hard);
    EXPECT_EQ(ui.Text(ui.engine.scene.FindChild(map.Button(3)->markImage, "Label")), "Hard");
    EXPECT_EQ(DumpLevelMap(map)["buttons"][1]["mark"], "Super hard");

    // The start popup reads the shipped table.
    const std::shared_ptr<const board::LevelDifficulty> shipped = board::LoadShippedDifficulty();
    ASSERT_NE(shipped, nullptr);
    int marked = 0;
    for (const board::LevelWinRate& entry : shipped->Levels) {
        if (shipped->MarkOf(entry.Level) != board::DifficultyMark::None) {
            marked = entry.Level;
            break;
        }
    }
    ASSERT_NE(marked, 0) << "the shipped table marks some level";
    for (const int level : {marked, 1}) {
        auto& popup = ui.Open<play::StartGamePopup>(
            "Popups/StartGamePopup", [level](play::StartGamePopup& p) { p.LoadLevelData(level); });
        EXPECT_EQ(ui.Text(popup.difficultyText), board::MarkText(shipped->MarkOf(level)))
            << "level " << level;
        ui.Screen().CloseCurrentPopup();
        ui.RunFor(1.0);
    }
}

}  // namespace
}  // namespace cf::village

namespace cf::village {
namespace {

TEST(LevelScreenVideo, TheVideoButtonListensUntilTheVideoEndsAndGrantsNothing) {
    for (const online::LocalAdOutcome outcome :
         {online::LocalAdOutcome::Done, online::LocalAdOutcome::Fail}) {
        test::LevelScreenFixture ui(outcome);
        ui.OpenMap({{"next_level", 3}, {"num_coins", 100}});
        online::GameAds& ads = *online::GameAds::instance();
        ASSERT_TRUE(ui::kit::PressButton(ui.engine.scene, ui.Screen().Root(), "video"));
        ui.RunFor(0.2);
        EXPECT_EQ(ads.OnRewardDone.Count(), 1u);
        EXPECT_EQ(ads.OnRewardFail.Count(), 1u);
        ui.RunFor(60.0);
        EXPECT_EQ(ads.OnRewardDone.Count(), 0u);
        EXPECT_EQ(ads.OnRewardFail.Count(), 0u);
        EXPECT_EQ(ui.services.Prefs().GetInt("num_coins"), 100);
    }
}

TEST(LevelScreenLayout, TallScreensMoveTheBarsInwards) {
    const auto barPlaces = [](int width, int height) {
        test::LevelScreenFixture ui;
        ui::GameHelper::SetScreenSize(ui.services.Services().screen, width, height);
        LevelScreen& map = ui.OpenMap();
        const float top = ui::WorldRect(ui.engine.scene, map.topUI).center.y;
        const float bottom = ui::WorldRect(ui.engine.scene, map.bottomUI[0]).center.y;
        return std::pair{top, bottom};
    };
    const auto [top169, bottom169] = barPlaces(1080, 1920);
    const auto [topTall, bottomTall] = barPlaces(1080, 2340);
    EXPECT_NEAR(top169 - topTall, 90.0f, 0.5f);
    EXPECT_NEAR(bottomTall - bottom169, 90.0f, 0.5f);
}

}  // namespace
}  // namespace cf::village
