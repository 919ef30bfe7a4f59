#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sim_app_runner.h"
#include "platform/temp_dir.h"

// A new player's journey through `crumbfold-sim app`, from a fresh data folder, on the tiny levels
// of tests/data/journey_levels: one swipe wins each with three stars and brings down an Egg and a
// Milk.
namespace cf::tutorials {
namespace {

using nlohmann::json;

const std::string kWin = "swipe 0,4 1,4 2,4 3,4 4,4\nsettle\npress WinPopup continue\nsettle\n";
const std::string kTap = "press Tutorial target\nsettle\n";

using AppRun = sim::testing::SimAppOutput;

AppRun App(const std::string& dataDir, const std::string& script,
           std::vector<std::string> prefs = {}) {
    std::vector<std::string> args = {
        "--levels",   std::string(CRUMBFOLD_TEST_DATA) + "/journey_levels",
        "--data-dir", dataDir,
        "--seed",     "3"};
    for (const std::string& pref : prefs) {
        args.insert(args.end(), {"--pref", pref});
    }
    return sim::testing::RunSimApp(script, std::move(args));
}

// Plays level `level` from the map through its real buttons (no tutorial step is due there).
std::string PlayFromMap(int level) {
    return "press LevelScreen level/" + std::to_string(level) +
           "\nsettle\npress StartGamePopup play\nsettle\n" + kWin;
}

int Pref(const json& dump, const std::string& key) {
    const json& prefs = dump.at("prefs");
    return prefs.contains(key) ? prefs[key].get<int>() : 0;
}

json Step(std::string controller, std::string step, json text, json target) {
    return {{"controller", std::move(controller)},
            {"step", std::move(step)},
            {"text", std::move(text)},
            {"target", std::move(target)}};
}

TEST(TutorialJourney, ANewPlayerIsLedFromTheWelcomeToTheSuperBombOnLevel11) {
    cf::testing::TempDir data;
    std::string script = "press HomeScreen play\nsettle\ndump\n";  // 0 welcome
    script += kTap + "dump\n";                                     // 1 map, level 1
    script += kTap + "dump\n";                                     // 2 start popup of level 1
    script += kTap + "dump\n";                                     // 3 level 1 under way
    script += "settle\n" + kWin + "dump\n";                        // 4 back on the map
    for (int level = 2; level <= 4; ++level) {
        script += PlayFromMap(level);
    }
    script += "dump\n";         // 5 back pointer at next level 5
    script += kTap + "dump\n";  // 6 the Store to unlock
    script += kTap + "dump\n";  // 7 the Store's sentence
    script += kTap + "dump\n";  // 8 inside the decoration popup
    script += kTap + "dump\n";  // 9 placing the first decoration
    script += "press DecorationPositionOverlay apply\nsettle\ndump\n";  // 10
    script += "press MainScreen map\nsettle\ndump\n";                   // 11 no pointer again
    for (int level = 5; level <= 7; ++level) {
        script += PlayFromMap(level);
    }
    script += kTap + kTap + "dump\n";                   // 12 the Lab's sentence, after its unlock
    script += "press Tutorial target\nwait 1\ndump\n";  // 13 the cake library's dialog
    script += "settle\ndump\n";                         // 14 pointing at the upgrade button
    script += kTap + "dump\n";                          // 15 the stage baked
    script += "press CakeLibraryPopup close\nsettle\npress MainScreen map\nsettle\n";
    for (int level = 8; level <= 10; ++level) {
        script += PlayFromMap(level);
    }
    script += kTap + kTap + kTap + "dump\n";  // 16 the coin shop's powerup
    script += kTap + "dump\n";                // 17 three Super Bombs claimed
    script += "press BuyCoinsPopup close\nsettle\npress MainScreen map\nsettle\ndump\n";  // 18
    script += kTap + "dump\n";  // 19 the start popup of level 11, pointing at the Super Bomb
    script += kTap + "dump\n";  // 20 the Super Bomb chosen, pointing at play
    script += kTap + "dump\n";  // 21 level 11

    const AppRun run = App(data.Path().string(), script);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 23u);
    const auto& at = run.lines;

    EXPECT_EQ(at[0]["tutorial"],
              Step("MainTutorial", "TutFirst",
                   "Welcome to Tortenby, let's take a journey to explore the mystery.",
                   "MainScreen map"));
    EXPECT_EQ(at[1]["screen"], "LevelScreen");
    EXPECT_EQ(Pref(at[1], "tut_firstPlay"), 1);
    EXPECT_EQ(at[1]["tutorial"], Step("LevelTutorial", "TutSelectLevel",
                                      "Let's start with level 1.", "LevelScreen level/1"));
    EXPECT_EQ(at[2]["popups"], json::array({"StartGamePopup"}));
    EXPECT_EQ(at[2]["tutorial"],
              Step("LevelTutorial", "TutStartFirstLevel", nullptr, "StartGamePopup play"));
    EXPECT_EQ(at[3]["screen"], "GameScreen");
    EXPECT_EQ(at[3]["level"], 1);
    EXPECT_EQ(Pref(at[3], "tut_firstLevel"), 1);
    EXPECT_EQ(Pref(at[4], "tut_firstGame"), 1);
    EXPECT_EQ(at[4]["tutorial"], nullptr) << "no map step while next_level is 2";

    // After level 4: the pointer home is shown once, and stored as it shows.
    EXPECT_EQ(Pref(at[5], "next_level"), 5);
    EXPECT_EQ(at[5]["tutorial"],
              Step("LevelTutorial", "TutBackMainScreen", nullptr, "LevelScreen home"));
    EXPECT_EQ(Pref(at[5], "tut_backStore"), 1);
    EXPECT_EQ(at[6]["tutorial"], Step("MainTutorial", "TutUnlock", nullptr, "MainScreen Store"));
    EXPECT_EQ(at[6]["village"]["buildings"]["Store"]["shows"], "Construction");
    EXPECT_EQ(at[7]["tutorial"], Step("MainTutorial", "TutBuyDecoration",
                                      "Hey! Let's buy decorations in Store.", "MainScreen Store"));
    EXPECT_EQ(Pref(at[7], "tut_unlockStore"), 1);
    EXPECT_EQ(at[7]["village"]["buildings"]["Store"]["shows"], "Store");
    EXPECT_EQ(at[7]["village"]["buildings"]["Store"]["trail"], true);
    EXPECT_EQ(at[8]["tutorial"], Step("MainTutorial", "TutOpenDecorationPopup",
                                      "Now, we can consume stars to own decorations.",
                                      "DecorationPopup OakTree/PriceTag"));
    EXPECT_EQ(at[9]["tutorial"], nullptr) << "the Store's chain ends with the placement";
    EXPECT_EQ(Pref(at[9], "tut_buyDecoration"), 1);
    EXPECT_EQ(at[9]["popups"], json::array());
    EXPECT_EQ(at[9]["village"]["overlay"], json({{"type", "Tree"}, {"sample", "OakTree"}}));
    const int starsBefore = Pref(at[9], "player_stars");
    EXPECT_EQ(at[10]["db"]["CakeShopExterior"][0]["ExteriorID"], "OakTree");
    EXPECT_EQ(at[10]["db"]["CakeShopExterior"][0]["Using"], 1);
    EXPECT_EQ(Pref(at[10], "player_stars"), starsBefore - 3) << "the oak costs 3 stars";
    EXPECT_EQ(at[11]["screen"], "LevelScreen");
    EXPECT_EQ(at[11]["tutorial"], nullptr) << "the pointer home showed once";

    // After level 7: the Lab.
    EXPECT_EQ(at[12]["tutorial"],
              Step("MainTutorial", "TutBuyCake",
                   "Congratulations! Now we can start opening the Cake Lab.", "MainScreen Lab"));
    EXPECT_EQ(Pref(at[12], "tut_backLab"), 1);
    EXPECT_EQ(Pref(at[12], "tut_unlockLab"), 1);
    EXPECT_EQ(at[12]["village"]["buildings"]["Lab"]["shows"], "Lab");
    EXPECT_EQ(at[13]["tutorial"],
              Step("MainTutorial", "TutOpenCakeLibraryPopup",
                   "After collecting materials, let's make a yummy cake!", nullptr));
    EXPECT_EQ(at[14]["tutorial"],
              Step("MainTutorial", "TutOpenCakeLibraryPopup", nullptr, "CakeLibraryPopup upgrade"));
    EXPECT_EQ(at[14]["cakeLibrary"]["items"][0]["look"], "locked");
    EXPECT_EQ(at[15]["tutorial"], nullptr);
    EXPECT_EQ(Pref(at[15], "tut_buyCake"), 1);
    EXPECT_EQ(at[15]["cakeLibrary"]["items"][0]["look"], "stage1")
        << "seven wins brought seven Eggs and Milks, the stage needs one and three";

    // After level 10: the Shop, and the Super Bomb on level 11.
    EXPECT_EQ(at[16]["tutorial"],
              Step("MainTutorial", "TutOpenBuyCoinsPopup", "Great! Let's claim free Super Bomb.",
                   "BuyCoinsPopup super_bomb/BuyButton"));
    EXPECT_EQ(Pref(at[16], "tut_unlockShop"), 1);
    EXPECT_EQ(at[17]["tutorial"], nullptr);
    EXPECT_EQ(at[17]["popups"], json::array({"BuyCoinsPopup"})) << "the coin shop stays open";
    EXPECT_EQ(Pref(at[17], "tut_buyPowerup"), 1);
    EXPECT_EQ(Pref(at[17], "num_boosters_4"), Pref(at[16], "num_boosters_4") + 3);
    EXPECT_EQ(at[18]["tutorial"],
              Step("LevelTutorial", "TutSelectLevel2", "Great! Let's try using Super Bomb.",
                   "LevelScreen level/11"));
    EXPECT_EQ(at[19]["tutorial"],
              Step("LevelTutorial", "TutStartPowerupLevel", nullptr, "StartGamePopup SuperBomb"));
    EXPECT_EQ(at[20]["tutorial"],
              Step("LevelTutorial", "TutClickSelectPowerup", nullptr, "StartGamePopup play"));
    EXPECT_EQ(at[21]["screen"], "GameScreen");
    EXPECT_EQ(at[21]["level"], 11);
    EXPECT_EQ(Pref(at[21], "tut_usePowerup"), 1);
    EXPECT_EQ(Pref(at[21], "num_boosters_4"), Pref(at[17], "num_boosters_4") - 1)
        << "the chosen Super Bomb is paid as the level starts";
    for (const std::string flag : {"tut_backShop", "tut_backLab", "tut_backStore"}) {
        EXPECT_EQ(Pref(at[21], flag), 1) << flag;
    }
}

// The edge cases of the journey, each from its own stored progress.
TEST(TutorialJourney, EdgeCasesOfStoredProgress) {
    struct Case {
        const char* name;
        std::vector<std::string> prefs;
        std::string script;
        std::function<void(const AppRun&)> check;
    };
    const Case cases[] = {
        {"progress reached level 6 without the Store's steps: no unlock, still a construction site",
         {"next_level=6", "tut_firstPlay=1", "tut_firstLevel=1"},
         "press HomeScreen play\nsettle\ndump\npress MainScreen map\nsettle\ndump\n",
         [](const AppRun& run) {
             EXPECT_EQ(run.lines[0]["tutorial"], nullptr);
             EXPECT_EQ(run.lines[0]["village"]["buildings"]["Store"]["shows"], "Construction");
             EXPECT_EQ(run.lines[1]["tutorial"], nullptr);
         }},
        {"the Store unlocked but its decoration not bought: straight to its sentence",
         {"next_level=5", "tut_unlockStore=1", "tut_firstPlay=1"},
         "press HomeScreen play\nsettle\ndump\n",
         [](const AppRun& run) {
             EXPECT_EQ(run.lines[0]["tutorial"]["step"], "TutBuyDecoration");
             EXPECT_EQ(run.lines[0]["village"]["buildings"]["Store"]["shows"], "Store");
         }},
        {"tutorials switched off: nothing shows, a tap on the target is refused",
         {"tut_enabled=1"},
         "press HomeScreen play\nsettle\ndump\npress MainScreen map\nsettle\ndump\n"
         "press Tutorial target\n",
         [](const AppRun& run) {
             EXPECT_NE(run.status, 0);
             EXPECT_EQ(run.lines[0]["tutorial"], nullptr);
             EXPECT_EQ(run.lines[1]["screen"], "LevelScreen") << "the real map button shows";
             EXPECT_EQ(run.lines[1]["tutorial"], nullptr);
             EXPECT_NE(run.err.find("press Tutorial target: no tutorial click target is shown"),
                       std::string::npos)
                 << run.err;
         }},
        {"the Shop's claim completes once: three Super Bombs, then no step",
         {"next_level=11", "tut_unlockShop=1", "tut_firstPlay=1", "num_boosters_4=2"},
         "press HomeScreen play\nsettle\n" + kTap + kTap + "press BuyCoinsPopup close\nsettle\n" +
             "press MainScreen home\nsettle\npress HomeScreen play\nsettle\ndump\n",
         [](const AppRun& run) {
             EXPECT_EQ(run.lines[0]["screen"], "MainScreen");
             EXPECT_EQ(run.lines[0]["tutorial"], nullptr);
             EXPECT_EQ(Pref(run.lines[0], "num_boosters_4"), 5);
         }},
        {"arriving at next level 11: the pointer home once, then the Super Bomb on level 11",
         {"next_level=10", "tut_firstPlay=1", "tut_unlockShop=1", "tut_buyPowerup=1"},
         "press HomeScreen play\nsettle\npress MainScreen map\nsettle\n" + PlayFromMap(10) +
             "dump\n" + kTap + "press MainScreen map\nsettle\ndump\n",
         [](const AppRun& run) {
             EXPECT_EQ(run.lines[0]["tutorial"]["step"], "TutBackMainScreen");
             EXPECT_EQ(Pref(run.lines[0], "tut_backShop"), 1);
             EXPECT_EQ(run.lines[1]["tutorial"]["step"], "TutSelectLevel2");
         }},
        {"no life left at level 11: the map's lives shop instead of the start popup",
         {"next_level=11", "tut_firstPlay=1", "tut_unlockShop=1", "tut_buyPowerup=1",
          "tut_backShop=1", "num_lives=0"},
         "press HomeScreen play\nsettle\npress MainScreen map\nsettle\n" + kTap + "dump\n",
         [](const AppRun& run) {
             EXPECT_EQ(run.lines[0]["popups"], json::array({"BuyLivesPopup"}));
             EXPECT_EQ(run.lines[0]["tutorial"], nullptr);
             EXPECT_EQ(Pref(run.lines[0], "tut_usePowerup"), 0);
         }},
        {"a control under the dimming: the press is refused, not lost",
         {},
         "press HomeScreen play\nsettle\ndump\npress MainScreen settings\n",
         [](const AppRun& run) {
             EXPECT_NE(run.status, 0);
             EXPECT_NE(run.err.find("the tutorial's dimming covers it"), std::string::npos)
                 << run.err;
         }},
        {"the tutorial has no button but its target",
         {"tut_firstPlay=1", "tut_firstLevel=1"},
         "press HomeScreen play\nsettle\ndump\npress Tutorial bogus\n",
         [](const AppRun& run) {
             EXPECT_NE(run.status, 0);
             EXPECT_NE(run.err.find("the tutorial's one button is 'target'"), std::string::npos);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cf::testing::TempDir data;
        const AppRun run = App(data.Path().string(), c.script, c.prefs);
        ASSERT_FALSE(run.lines.empty()) << run.err;
        c.check(run);
    }
}

}  // namespace
}  // namespace cf::tutorials
