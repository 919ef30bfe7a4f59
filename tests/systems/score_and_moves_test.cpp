#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "board/events.h"
#include "platform/scene/components.h"
#include "systems/hud/hud_looks.h"
#include "systems/hud/score_widget.h"
#include "systems/session_board.h"
#include "systems/update_remaining_moves_ui_system.h"
#include "systems/update_score_system.h"

namespace cf::systems {
namespace {

using board::ColorTileType;
using board::TileDestroyedEvent;
using test::SessionBoard;

// The three reds on the diagonal form a possible chain, so the board does not start out stuck.
const std::vector<std::string> kBoard = {"R G B", "Y R G", "B Y R"};

constexpr int D = 20;   // DefaultTileScore of the test configuration
constexpr int S = 30;   // SuperTileScore
constexpr int E = 100;  // EndGameBoosterScore

// Within a frame each further chain tile is worth ten more than the one before: three give 20 + 30
// + 40 = 90, and five give 5 * 20 + 100 = 200. Effect tiles are a flat 30 and do not move the
// steps on, so the mixed case is 20 + 30 + 3 * 30 = 140.
TEST(Score, AFramesChainTilesRiseByTenAndEffectTilesAndAwardsScoreFlat) {
    struct Case {
        const char* name;
        int ordinary;
        int special;
        int awarded;
        int expected;
    };
    const std::vector<Case> cases = {
        {"a chain of 3", 3, 0, 0, 3 * D + 30},
        {"a chain of 5", 5, 0, 0, 5 * D + 100},
        {"ten tiles of a booster", 0, 10, 0, 10 * S},
        {"chain and effect tiles mixed", 2, 3, 0, 2 * D + 10 + 3 * S},
        {"two awarded boosters", 0, 0, 2, 2 * E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionBoard level(kBoard);
        // Interleaved, so the steps cannot depend on the order the events are visited in.
        for (int i = 0; i < std::max(c.ordinary, c.special); ++i) {
            if (i < c.special) {
                level.Raise(TileDestroyedEvent{ColorTileType::Color2, true, 0});
            }
            if (i < c.ordinary) {
                level.Raise(TileDestroyedEvent{ColorTileType::Color1, false, 0});
            }
        }
        for (int i = 0; i < c.awarded; ++i) {
            level.Raise(board::EndGameBoosterData{});
        }
        level.session.Frame();
        EXPECT_EQ(level.session.Score().Score(), c.expected);
        EXPECT_EQ(level.session.GetGameState().Score, c.expected);
        // The events must be gone after one frame, or the next would score them again.
        EXPECT_EQ(level.session.World().Count<TileDestroyedEvent>(), 0u);
        EXPECT_EQ(level.session.World().Count<board::EndGameBoosterData>(), 0u);
    }
}

TEST(Score, TheStepsStartAgainInEachFrame) {
    SessionBoard level(kBoard);
    for (int frame = 0; frame < 2; ++frame) {
        for (int i = 0; i < 3; ++i) {
            level.Raise(TileDestroyedEvent{ColorTileType::Color1, false, 0});
        }
        level.session.Frame();
    }
    // Each frame gives 90. Had the steps run on, the second would start at 50 and bring the total
    // to 270 instead of 180.
    EXPECT_EQ(level.session.Score().Score(), 2 * (3 * D + 30));
}

TEST(Score, TheBarShowsTheScoreFillsTowardsThreeStarsAndLightsMarkersInOrder) {
    SessionBoard level(kBoard);
    ScoreWidget& bar = level.session.ScoreBar();
    level.session.Sounds().Clear();
    bar.UpdateScore(99);
    EXPECT_FALSE(bar.StarAchieved(1));
    bar.UpdateScore(200);  // the level's star scores are 100, 200 and 300
    EXPECT_TRUE(bar.StarAchieved(1));
    EXPECT_TRUE(bar.StarAchieved(2));
    EXPECT_FALSE(bar.StarAchieved(3));
    EXPECT_EQ(level.session.Sounds().Audible(), (std::vector<std::string>{"star1", "star2"}));
    bar.UpdateScore(450);
    bar.UpdateScore(460);
    EXPECT_EQ(level.session.Sounds().Audible().size(), 3u);

    struct Fill {
        int star3;
        int score;
        float fill;
    };
    for (const Fill f : {Fill{3000, 1499, 0.49f}, Fill{3000, 4500, 1.5f}, Fill{300, 0, 0.0f}}) {
        board::LevelData record = *level.level;
        record.Star3Score = f.star3;
        bar.Initialize(record);
        bar.UpdateScore(f.score);
        const auto* image = level.session.Scene().GetComponent<ImageFill>(
            level.session.Scene().FindChild(level.session.Scene().FindByName(kGoalsCanvasName),
                                            std::string(kScoreWidgetPath) + "/ProgressBar/Fill"));
        ASSERT_NE(image, nullptr);
        EXPECT_FLOAT_EQ(image->fillAmount, f.fill) << f.score << " of " << f.star3;
        // What is drawn: a sprite as long as the part filled, from the bar's left end.
        const scene::ObjectId fill =
            level.session.Scene().FindChild(level.session.Scene().FindByName(kGoalsCanvasName),
                                            std::string(kScoreWidgetPath) + "/ProgressBar/Fill");
        const auto* sprite = level.session.Scene().GetComponent<scene::Sprite>(fill);
        const float drawn = std::min(f.fill, 1.0f) * hud_looks::kScoreBarWidth;
        EXPECT_FLOAT_EQ(sprite->width, drawn);
        EXPECT_EQ(sprite->visible, drawn > 0.0f);
        EXPECT_FLOAT_EQ(level.session.Scene().LocalPosition(fill).x, drawn / 2.0f);
    }
}

TEST(Score, StarMarkersSitOnTheirThresholdsAndNeverStack) {
    struct Case {
        std::array<int, 3> thresholds;
        std::array<float, 3> at;  // of a 600-unit bar, markers 70 apart at least
    };
    const Case cases[] = {
        {{100, 200, 400}, {150, 300, 600}},
        {{300, 310, 320}, {460, 530, 600}},  // pushed left from the third
        {{1, 2, 400}, {0, 70, 600}},         // and right from the bar's start
        {{0, 0, 0}, {0, 70, 600}},           // no three-star score: kept apart all the same
    };
    for (const Case& c : cases) {
        const std::array<float, 3> at = MarkerPositions(c.thresholds, 600.0f, 70.0f);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_FLOAT_EQ(at[k], c.at[k]) << "star " << k + 1 << " of " << c.thresholds[1];
        }
    }
}

TEST(Score, RestartPutsTheScoreAndTheMarkersBack) {
    SessionBoard level(kBoard);
    // Ten effect tiles at 30 make 300, exactly the third star's score.
    for (int i = 0; i < 10; ++i) {
        level.Raise(TileDestroyedEvent{ColorTileType::Color1, true, 0});
    }
    level.session.Frame();
    ASSERT_TRUE(level.session.ScoreBar().StarAchieved(3));
    level.session.Restart();
    EXPECT_EQ(level.session.Score().Score(), 0);
    EXPECT_EQ(level.session.GetGameState().Score, 0);
    EXPECT_FALSE(level.session.ScoreBar().StarAchieved(1));
}

struct MovesView {
    int moves;
    std::string label;
    bool lowMove;
};

test::SessionBoardOptions StartingWith(int moves) {
    test::SessionBoardOptions options;
    options.moves = moves;
    return options;
}

// Takes the counter, its label and the warning flag in one snapshot, so a test can compare what
// the system holds with what the player sees.
MovesView Moves(SessionBoard& level) {
    UpdateRemainingMovesUiSystem& moves = level.session.Moves();
    scene::Scene& scene = level.session.Scene();
    return {moves.NumRemainingMoves(), scene.GetComponent<scene::Label>(moves.LabelAnim())->text,
            scene.GetComponent<scene::Animator>(moves.LabelAnim())->GetBool("lowMove")};
}

// The counter's other edges (a warning from 5, one move for two chains) are in
// remaining_moves_test.cpp.
TEST(Moves, TheWarningOutlastsTheLastMoveUntilTheMovesAreSetAgain) {
    SessionBoard level(kBoard, StartingWith(2));
    // The third match arrives with no moves left: the counter stays at 0 and the warning stays on.
    const std::vector<std::pair<int, bool>> afterEachMove = {{1, true}, {0, true}, {0, true}};
    for (const auto& [moves, warned] : afterEachMove) {
        level.Raise(board::MatchHappenedEvent{});
        level.session.Frame();
        const MovesView view = Moves(level);
        EXPECT_EQ(view.moves, moves);
        EXPECT_EQ(view.label, std::to_string(moves));
        EXPECT_EQ(view.lowMove, warned);
    }
    level.session.Moves().Initialize(level.session.Scene(), 5);
    // Five is within the warning range, yet the flag is off: setting the moves clears it, and only
    // a counted move raises it.
    EXPECT_FALSE(Moves(level).lowMove);
    EXPECT_EQ(Moves(level).label, "5");
}

}  // namespace
}  // namespace cf::systems
