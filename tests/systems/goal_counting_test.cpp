#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/events.h"
#include "platform/scene/components.h"
#include "support/board_fixture.h"
#include "systems/hud/goals_widget.h"
#include "systems/hud/hud_layout.h"

namespace cf::systems {
namespace {

using board::BlockerType;
using board::CollectibleType;
using board::ColorTileType;
using board::GoalType;
using board::LevelGoalData;
using board::SlotType;

// Leaves the fields that choose a colour or a piece type at their defaults; a test that needs one
// sets it on the returned goal.
LevelGoalData Goal(GoalType type, int amount) {
    LevelGoalData goal;
    goal.Type = type;
    goal.Amount = amount;
    return goal;
}

LevelGoalData TileGoal(ColorTileType color, int amount) {
    LevelGoalData goal = Goal(GoalType::CollectTiles, amount);
    goal.ColorTileType = color;
    return goal;
}

// A panel over the fixture's level, whose goals the test gives.
struct Panel {
    explicit Panel(std::vector<LevelGoalData> goals,
                   std::vector<std::string> rows = {"R G B", "Y R G"},
                   test::BoardFixtureOptions options = {})
        : fixture(rows, WithGoals(std::move(options), goals)),
          hud(BuildHud(fixture.scene)),
          goals(fixture.scene, fixture.Services().sound, hud.goalSlots,
                hud_looks::DefaultGoalIcons()) {
        this->goals.Initialize(fixture.level, *fixture.tilePools);
    }

    static test::BoardFixtureOptions WithGoals(test::BoardFixtureOptions options,
                                               std::vector<LevelGoalData> goals) {
        options.goals = std::move(goals);
        return options;
    }

    // Reads the widget's running count, not the level's goal record, which still holds the
    // starting amount that a restart puts back. An index past the last goal throws from at().
    int Remaining(int goal) const {
        return goals.GetGoalWidgets().at(static_cast<std::size_t>(goal))->GetLevelGoal().Amount();
    }
    // Goal and HUD slot share one index: goal 0 is shown in slot 0.
    std::string Label(int goal) const {
        return fixture.scene.GetComponent<scene::Label>(hud.goalSlots[goal].label)->text;
    }
    bool TickShown(int goal) const {
        return fixture.scene.GetComponent<scene::Sprite>(hud.goalSlots[goal].tickImage)->visible;
    }

    // Declaration order is construction order: the HUD is built in the fixture's scene and the
    // widget needs both. Destruction runs backwards, so the scene outlives the widget.
    test::BoardFixture fixture;
    HudObjects hud;
    GoalsWidget goals;
};

TEST(GoalCounting, ACountStopsAtZeroWithOneTickAndOneSound) {
    Panel panel({TileGoal(ColorTileType::Color1, 5)});
    // Drops whatever was played while the panel was built, so that the list compared below holds
    // only the sounds of the loop.
    panel.fixture.TakeSounds();
    // Five events bring the count from 5 to 0; the other two must neither take it to -2 nor repeat
    // the sound and the tick's animation.
    for (int i = 0; i < 7; ++i) {
        panel.goals.OnTileDestroyed({ColorTileType::Color1, false, 0});
    }
    EXPECT_EQ(panel.Remaining(0), 0);
    EXPECT_EQ(panel.Label(0), "0");
    EXPECT_TRUE(panel.TickShown(0));
    // The label's text is still "0", but its group is switched off once the tick takes its place.
    EXPECT_FALSE(panel.fixture.scene.ActiveSelf(panel.hud.goalSlots[0].amountGroup));
    EXPECT_EQ(panel.fixture.TakeSounds(), std::vector<std::string>{"TaskComplete"});
    const auto* tick =
        panel.fixture.scene.GetComponent<scene::Animator>(panel.hud.goalSlots[0].tickImage);
    EXPECT_EQ(tick->TriggerCount("Pop"), 1);
    EXPECT_TRUE(panel.goals.HasPlayerWon());
}

// Which goals an event counts for; every goal but the one named is left alone.
TEST(GoalCounting, EachEventCountsOnlyForItsKindOfGoal) {
    LevelGoalData slots = Goal(GoalType::CollectSlots, 5);
    slots.SlotType = SlotType::Jelly;
    LevelGoalData blockers = Goal(GoalType::CollectBlockers, 5);
    blockers.BlockerType = BlockerType::Grass;
    LevelGoalData collectibles = Goal(GoalType::CollectCollectibles, 5);
    collectibles.CollectibleType = CollectibleType::Egg;

    // One row of the table: remaining[i] is the count expected for goals[i] after raise has run.
    // The check loops over remaining, so it must have an entry for each goal. raise is a plain
    // function pointer, which is why the lambdas capture nothing.
    struct Case {
        const char* name;
        std::vector<LevelGoalData> goals;
        void (*raise)(GoalsWidget&);
        std::vector<int> remaining;
    };
    const std::vector<Case> cases = {
        {"tile of the colour",
         {TileGoal(ColorTileType::Color1, 5), TileGoal(ColorTileType::Color2, 5)},
         [](GoalsWidget& g) {
             g.OnTileDestroyed({ColorTileType::Color1, true, 0});
         },
         {4, 5}},
        {"two goals of one colour both count",
         {TileGoal(ColorTileType::Color3, 5), TileGoal(ColorTileType::Color3, 2)},
         [](GoalsWidget& g) {
             // One event is not used up by the first goal that matches: it takes 5 to 4 and also 2
             // to 1.
             g.OnTileDestroyed({ColorTileType::Color3, false, 0});
         },
         {4, 1}},
        {"slot of the type",
         {slots},
         [](GoalsWidget& g) {
             // The event of the wrong type comes first; if the type were ignored, the goal would
             // end at 3 instead of 4.
             g.OnSlotDestroyed({SlotType::Ice, 0});
             g.OnSlotDestroyed({SlotType::Jelly, 0});
         },
         {4}},
        {"blocker of the type",
         {blockers},
         [](GoalsWidget& g) {
             g.OnBlockerDestroyed({BlockerType::Stone, 0});
             g.OnBlockerDestroyed({BlockerType::Grass, 0});
         },
         {4}},
        {"collectible of the type",
         {collectibles},
         [](GoalsWidget& g) {
             g.OnCollectibleCollected({CollectibleType::Egg, 0});
             g.OnCollectibleCollected({CollectibleType::Milk, 0});
         },
         {4}},
        {"a basket of any colour",
         {Goal(GoalType::CollectBasket, 5), TileGoal(ColorTileType::Color4, 5)},
         [](GoalsWidget& g) {
             // The second goal wants tiles of the basket's own colour and must still stay at 5.
             g.OnBasketDestroyed({ColorTileType::Color4, 0});
         },
         {4, 5}},
        {"time bombs and butterflies",
         {Goal(GoalType::CollectTimeBomb, 5), Goal(GoalType::CollectButterfly, 5)},
         [](GoalsWidget& g) {
             // One bomb takes 5 to 4 and two butterflies take 5 to 3; the differing butterfly
             // colours show that colour plays no part.
             g.OnTimeBombDestroyed({ColorTileType::Color2, 0});
             g.OnButterflyDestroyed({ColorTileType::Color5, 0});
             g.OnButterflyDestroyed({ColorTileType::Color1, 0});
         },
         {4, 3}},
        {"a tile event never counts for other kinds",
         {slots, Goal(GoalType::CollectBasket, 5)},
         [](GoalsWidget& g) {
             g.OnTileDestroyed({ColorTileType::Color1, false, 0});
         },
         {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each case keeps counts from carrying over.
        Panel panel(c.goals);
        c.raise(panel.goals);
        for (std::size_t i = 0; i < c.remaining.size(); ++i) {
            EXPECT_EQ(panel.Remaining(static_cast<int>(i)), c.remaining[i]) << "goal " << i;
        }
    }
}

TEST(GoalCounting, ARandomTileGoalCountsTheColourItsEntryStandsForInThisPlay) {
    LevelGoalData goal = Goal(GoalType::CollectRandomTiles, 3);
    goal.RandomColorTileType = board::RandomColorTileType::RandomColor2;
    test::BoardFixtureOptions options;
    options.availableColors = {ColorTileType::Color2, ColorTileType::Color4, ColorTileType::Color5};
    options.permutation = {ColorTileType::Color5, ColorTileType::Color2, ColorTileType::Color4};
    Panel panel({goal}, {"R G B"}, options);

    // RandomColor2 stands for the second colour of the permutation, Color2, and not for the second
    // available colour, Color4.
    EXPECT_EQ(panel.goals.GetGoalWidgets()[0]->ResolvedColor(), ColorTileType::Color2);
    // Color5 comes first in the permutation and is not counted; only the Color2 event lowers the
    // goal, from 3 to 2.
    panel.goals.OnTileDestroyed({ColorTileType::Color5, false, 0});
    panel.goals.OnTileDestroyed({ColorTileType::Color2, false, 0});
    EXPECT_EQ(panel.Remaining(0), 2);
}

TEST(GoalCounting, NewPlotsAndSpawnersRaiseTheirGoalsAndLeaveAShownTick) {
    LevelGoalData plots = Goal(GoalType::CollectSlots, 1);
    plots.SlotType = SlotType::Plot;
    LevelGoalData spawners = Goal(GoalType::CollectBlockers, 2);
    spawners.BlockerType = BlockerType::Spawner;
    Panel panel({plots, spawners, TileGoal(ColorTileType::Color1, 4)});

    panel.goals.OnSlotDestroyed({SlotType::Plot, 0});
    // Checked before the plot is created, because a tick that is still shown afterwards proves
    // nothing unless it was there already.
    ASSERT_TRUE(panel.TickShown(0));
    panel.goals.OnPlotCreated();
    panel.goals.OnSpawnerCreated();
    // The plot goal went from 1 to 0 and is now back at 1. The number follows, but the tick is not
    // taken away.
    EXPECT_EQ(panel.Remaining(0), 1);
    EXPECT_EQ(panel.Label(0), "1");
    EXPECT_TRUE(panel.TickShown(0));
    // A goal can rise above its starting amount, here from 2 to 3.
    EXPECT_EQ(panel.Remaining(1), 3);
    EXPECT_EQ(panel.Remaining(2), 4);
    // Winning goes by the counts, so the leftover tick on the first goal does not make it
    // finished.
    EXPECT_FALSE(panel.goals.HasPlayerWon());
}

TEST(GoalCounting, SetUpCountsTheCollectiblesStillToComeAndHidesTheFirstUnusedSlot) {
    LevelGoalData eggs = Goal(GoalType::CollectCollectibles, 5);
    eggs.CollectibleType = CollectibleType::Egg;
    Panel panel({eggs, TileGoal(ColorTileType::Color1, 3)}, {"$egg R $egg", "$milk G R"});

    // Total is the amount less the matching collectibles already on the board: 5 - 2 eggs = 3. The
    // milk is not subtracted. For the tile goal below, Total is simply its amount.
    EXPECT_EQ(panel.fixture.level->Goals[0].Total, 3);
    EXPECT_EQ(panel.fixture.level->Goals[1].Total, 3);
    EXPECT_TRUE(panel.fixture.scene.ActiveSelf(panel.hud.goalSlots[1].root));
    EXPECT_FALSE(panel.fixture.scene.ActiveSelf(panel.hud.goalSlots[2].root));

    Panel single({eggs});
    // With one goal, slot 1 is the first unused slot and is hidden, while slot 2 stays active.
    EXPECT_FALSE(single.fixture.scene.ActiveSelf(single.hud.goalSlots[1].root));
    EXPECT_TRUE(single.fixture.scene.ActiveSelf(single.hud.goalSlots[2].root));
}

TEST(GoalCounting, RestartPutsFullCountsAndTotalsBack) {
    LevelGoalData eggs = Goal(GoalType::CollectCollectibles, 4);
    eggs.CollectibleType = CollectibleType::Egg;
    Panel panel({eggs, TileGoal(ColorTileType::Color1, 1)}, {"$egg R G"});
    panel.goals.OnTileDestroyed({ColorTileType::Color1, false, 0});
    panel.goals.OnCollectibleCollected({CollectibleType::Egg, 0});
    // Spoiled on purpose, so that the 3 expected below (4 less the one egg on the board) can only
    // come from a new calculation.
    panel.fixture.level->Goals[0].Total = 0;

    panel.goals.RestartGoal(panel.fixture.level->Goals);
    panel.goals.OnGameRestarted();
    EXPECT_EQ(panel.Remaining(0), 4);
    EXPECT_EQ(panel.Remaining(1), 1);
    EXPECT_EQ(panel.Label(1), "1");
    // Unlike a newly created plot, a restart does take the tick away.
    EXPECT_FALSE(panel.TickShown(1));
    EXPECT_EQ(panel.fixture.level->Goals[0].Total, 3);
    // Still two widgets: the restart reuses or replaces them and does not add a second set.
    EXPECT_EQ(panel.goals.GetGoalWidgets().size(), 2u);
}

// With an empty goal list nothing is left to collect, so the level counts as won before any event.
TEST(GoalCounting, ALevelWithoutGoalsIsWonAtOnce) {
    Panel panel({});
    EXPECT_TRUE(panel.goals.HasPlayerWon());
}

}  // namespace
}  // namespace cf::systems
