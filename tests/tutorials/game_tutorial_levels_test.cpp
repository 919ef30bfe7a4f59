#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/scene/components.h"
#include "systems/session_board.h"
#include "tutorials/game_tutorial.h"
#include "ui/rect_transform.h"

// The tutorial on boards that level creation built: what each level says and marks.
namespace cf::tutorials {
namespace {

using scene::ObjectId;
using systems::RecordingTutorial;

// Stands in for the game screen. The flag starts true, so finding it false proves that the
// tutorial reported its end.
struct ScreenFlag final : TutorialGameScreen {
    bool isPlayingTutorial = true;
    void ClearPlayingTutorial() override { isPlayingTutorial = false; }
};

// Cell 10 is a hole.
const std::vector<std::string> kRows = {
    "R G B R G B R G",
    "G B h G B R G B",
    "B R G B R G B R",
    "R G B R G B R G",
};
// The hole is in row 1, column 2 of a board eight wide: 1 * 8 + 2 = 10. It has to follow the "h"
// in kRows if that moves.
constexpr int kHole = 10;

// Hands level creation's requests, as it made them, to the real tutorial.
void Replay(const std::vector<RecordingTutorial::Call>& calls, systems::InLevelTutorial& to) {
    // The recorded order is kept, so the tutorial gets the same sequence that level creation
    // produced.
    for (const RecordingTutorial::Call& call : calls) {
        switch (call.kind) {
            case RecordingTutorial::Kind::Start:
                to.StartTutorial(call.name);
                break;
            case RecordingTutorial::Kind::SetArea:
                to.SetArea(call.tiles);
                break;
            case RecordingTutorial::Kind::SetArea2:
                to.SetArea2(call.tiles);
                break;
        }
    }
}

struct LevelTutorial {
    explicit LevelTutorial(int number, int firstGameDone = 1)
        : board(kRows, Options(number, firstGameDone)),
          canvas(board.session.Scene().Create("Canvas")),
          overlay(BuildTutorialOverlay(board.session.Scene(), "GameTutorial", canvas)),
          tutorial(
              GameTutorialParts{board.Services().prefs, board.session.Scene(),
                                board.session.Tweens(), board.session.Pointer(), screen, overlay,
                                BuildBoardFrameTemplate(board.session.Scene(), overlay.root)}) {
        ui::LayoutCanvas(board.session.Scene(), canvas, {1280.0f, 1920.0f});
        Replay(board.session.RecordedTutorial().calls, tutorial);
    }

    // Static because it runs in the initialiser list, before any member exists.
    static test::SessionBoardOptions Options(int number, int firstGameDone) {
        test::SessionBoardOptions options;
        options.number = number;
        // Stored before the level starts, so level creation can read it. The value 0 brings up the
        // first-game tutorial on level 1.
        options.prefs = {{"tut_firstGame", firstGameDone}};
        return options;
    }

    // Keeps the order of the cells, so comparing the result with the frame parents checks the
    // sequence as well as the set.
    std::vector<ObjectId> Tiles(const std::vector<int>& cells) {
        std::vector<ObjectId> tiles;
        for (const int cell : cells) {
            tiles.push_back(board.session.Board().TileGos[static_cast<std::size_t>(cell)]);
        }
        return tiles;
    }
    // A frame is a child of the tile it marks, so the parents tell which cells are marked.
    std::vector<ObjectId> FrameParents() {
        std::vector<ObjectId> parents;
        for (const ObjectId frame : tutorial.Frames()) {
            parents.push_back(board.session.Scene().Parent(frame));
        }
        return parents;
    }
    bool Shown(ObjectId id) { return board.session.Scene().ActiveInHierarchy(id); }

    test::SessionBoard board;
    ScreenFlag screen;
    ObjectId canvas;
    TutorialOverlay overlay;
    GameTutorial tutorial;
};

// The board has 8 * 4 = 32 cells, which leaves 31 in ascending order.
std::vector<int> EveryCellButTheHole() {
    std::vector<int> cells;
    for (int i = 0; i < 32; ++i) {
        if (i != kHole) {
            cells.push_back(i);
        }
    }
    return cells;
}

TEST(GameTutorialLevels, EachIntroductionSaysItsSentenceAndMarksItsCells) {
    using Op = void (GameTutorial::*)();
    // Each row pairs a level with the dialog method that should give the same sentence when called
    // directly. The cells are listed in frame order, which need not be ascending, as 14, 2, 8, 13,
    // 12 shows.
    struct Case {
        int level;
        Op op;
        const char* text;
        bool hand;
        std::vector<int> cells;  // empty: every cell
    };
    const Case cases[] = {
        {6,
         &GameTutorial::TutBasketGame,
         "Match elements with the same color as the basket to put them into the basket.",
         true,
         {14, 2, 8, 13, 12}},
        {9,
         &GameTutorial::TutWaffleGame,
         "Match elements around those waffles to break them!",
         false,
         {18, 25, 26, 27}},
        {16,
         &GameTutorial::TutJellyGame,
         "Collect Jelly slots by matching elements on them!",
         false,
         {}},
        {27,
         &GameTutorial::TutSpawnCakeGame,
         "Let's remove honey by linking elements next to it!",
         false,
         {}},
        {32,
         &GameTutorial::TutIceGame,
         "Match the same color elements through ice block to destroy it.",
         false,
         {}},
        {84,
         &GameTutorial::TutChocolateCubeGame,
         "Let's clear chocolate cubes by linking elements around them!",
         false,
         {}},
        {118,
         &GameTutorial::TutButterflyGame,
         "Collect the butterfly with the same-colored elements, before she flutters away!",
         false,
         {}},
        {130,
         &GameTutorial::TutHoneyVaseGame,
         "Let's break honey vases by connecting elements around them, then the honey will "
         "appear!",
         false,
         {}},
        {155,
         &GameTutorial::TutTimeBombGame,
         "Link enough same-colored elements with bombs to get rid of numbers on them!",
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelTutorial t(c.level);
        scene::Scene& scene = t.board.session.Scene();
        EXPECT_EQ(t.tutorial.DialogText(), c.text);
        EXPECT_TRUE(t.Shown(t.overlay.panel) && t.Shown(t.overlay.dog) &&
                    t.Shown(t.overlay.tutorialDialog));
        // Of these levels only the basket one shows the pointing hand.
        EXPECT_EQ(t.Shown(t.overlay.tutorialHand), c.hand);
        const auto* bubble = scene.GetComponent<ui::RectTransform>(t.overlay.tutorialDialog);
        EXPECT_FLOAT_EQ(bubble->anchoredPosition.x, 360.0f);
        EXPECT_FLOAT_EQ(bubble->anchoredPosition.y, 115.0f);
        EXPECT_EQ(t.FrameParents(), t.Tiles(c.cells.empty() ? EveryCellButTheHole() : c.cells));

        // Long enough for the introduction to run out, after which the frames are gone, the
        // overlay is hidden and the screen has been told.
        t.board.session.RunFor(2.1);
        EXPECT_TRUE(t.tutorial.Frames().empty());
        EXPECT_FALSE(t.Shown(t.overlay.panel) || t.Shown(t.overlay.tutorialDialog));
        EXPECT_FALSE(t.screen.isPlayingTutorial);

        // The dialog operation itself says the same.
        (t.tutorial.*c.op)();
        EXPECT_EQ(t.tutorial.DialogText(), c.text);
    }
}

TEST(GameTutorialLevels, FirstGameSkipsTheHoleAndPointsAtTheNextFrame) {
    // The 0 marks the first game as not yet done; with the default of 1 this sequence would not be
    // asked for.
    LevelTutorial t(1, 0);
    EXPECT_EQ(t.FrameParents(), t.Tiles({6, 8}));

    // The first step ends by itself within this time, so the text and frames below belong to the
    // second step.
    t.board.session.RunFor(2.1);
    EXPECT_EQ(t.tutorial.DialogText(), "Link matched elements to make a sweet chain.");
    EXPECT_EQ(t.FrameParents(), t.Tiles({11, 12, 13}));
    scene::Scene& scene = t.board.session.Scene();
    const scene::Vec3 hand = scene.WorldPosition(t.overlay.tutorialHand);
    const scene::Vec3 frame = scene.WorldPosition(t.tutorial.Frames().front());
    // The hand sits one unit right of and one unit above the first frame, the one on cell 11. The
    // tolerance absorbs rounding in the world positions.
    EXPECT_NEAR(hand.x, frame.x + 1.0f, 1e-4f);
    EXPECT_NEAR(hand.y, frame.y + 1.0f, 1e-4f);
    // The frame sits on its tile wherever level creation placed it.
    EXPECT_EQ(frame, scene.WorldPosition(t.Tiles({11}).front()));
}

}  // namespace
}  // namespace cf::tutorials
