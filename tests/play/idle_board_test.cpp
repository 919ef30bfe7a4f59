// A settled board left alone, seen as the window loop sees it: what is under way, and whether the
// draw lists differ from the frame before (the loop presents and wakes only for those).
#include <gtest/gtest.h>

#include <vector>

#include "board/piece_looks.h"
#include "platform/scene/sprite_collect.h"
#include "play/game_assembly.h"
#include "play/hint_pulse.h"
#include "play/play_fixture.h"
#include "systems/player_input_system.h"

namespace cf::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Look {
    std::vector<scene::SpriteDraw> sprites;
    std::vector<scene::TextDraw> texts;
    friend bool operator==(const Look&, const Look&) = default;
};

Look Capture(const frame::Engine& engine) {
    Look look;
    scene::CollectSprites(engine.scene, look.sprites);
    scene::CollectTexts(engine.scene, look.texts);
    return look;
}

// Work that would keep the window drawing at the display's rate.
bool AsksForFrames(frame::Engine& engine) {
    const std::optional<double> behaviour = engine.scene.TimeToNextBehaviourFrame();
    return engine.tweens.AnyChanging() || engine.sequencer.NeedsFrames() ||
           (behaviour && *behaviour < kFrame);
}

TEST(IdleBoard, NothingRedrawsBeforeTheHintAndTheHintRedrawsOnlyAtItsSteps) {
    PlayLevel level({"R R R Y", "G B Y B", "R R R G"});
    level.redGoal = 9;  // no move is taken: the board stays as it is
    PlayFixture f(level);
    ASSERT_TRUE(f.Start());
    ASSERT_TRUE(f.game->RunUntilIdle());
    f.game->Frame();  // what the last step changed shows from here on
    frame::Engine& engine = f.game->Engine();

    Look shown = Capture(engine);
    const double settled = f.game->Time();
    while (f.game->Time() < settled + play::GameScreen::kHintAfterIdle - 0.5) {
        f.game->Frame();
        ASSERT_FALSE(AsksForFrames(engine)) << "at " << f.game->Time();
        ASSERT_TRUE(Capture(engine) == shown) << "at " << f.game->Time();
    }

    f.game->RunFor(1.0);
    ASSERT_FALSE(f.Screen().HintCells().empty());
    const int levels =
        play::HintPulse::LevelsFor(board::looks::kCellSize * engine.camera.PixelsPerUnit(), 0.1f);
    ASSERT_GT(levels, 2);
    shown = Capture(engine);
    int frames = 0;
    int redrawn = 0;
    for (; frames < 2 * 72; ++frames) {  // two swells of 1.2 s
        f.game->Frame();
        EXPECT_FALSE(AsksForFrames(engine)) << "frame " << frames;
        Look look = Capture(engine);
        if (!(look == shown)) {
            ++redrawn;
            shown = std::move(look);
        }
    }
    // Each swell takes `levels` steps up and as many down; frames between steps show nothing new.
    EXPECT_GE(redrawn, 4 * levels - 2);
    EXPECT_LE(redrawn, 4 * levels + 1);
    EXPECT_LT(redrawn, frames);
}

// Level 118 opens with its introduction tutorial, and the pre-game sequence keeps input locked
// until it ends on a tween of its own: the window may sleep until that tween is due, and the
// frame it wakes for changes the screen, so the one after it opens input.
TEST(IdleBoard, TheIntroductionTutorialLetsTheWindowSleepUntilItEnds) {
    PlayLevel level({"R R R Y", "G B Y B", "R R R G"});
    level.number = 118;
    PlayFixture f(level);
    play::GameAssembly& game = f.game->Assembly();
    frame::Engine& engine = f.game->Engine();
    ASSERT_TRUE(game.OpenGameScreen());
    // Past the level's opening frames, to the tutorial on show over a settled board.
    const double opened = f.game->Time();
    while (f.game->Time() < opened + 0.5) {
        f.game->Frame();
    }
    ASSERT_TRUE(f.Screen().IsPlayingTutorial());
    ASSERT_FALSE(f.Screen().HasPregameEnded());
    ASSERT_TRUE(f.Screen().Input().Flags().IsInputLocked());
    ASSERT_FALSE(game.IsGameIdle());

    f.game->Frame();
    Look shown = Capture(engine);
    int asleep = 0;
    while (f.Screen().IsPlayingTutorial() && asleep < 240) {
        ASSERT_FALSE(AsksForFrames(engine)) << "at " << f.game->Time();
        ASSERT_FALSE(game.NeedsFrames()) << "at " << f.game->Time();
        const std::optional<double> due = engine.tweens.TimeToNextBoundary();
        ASSERT_TRUE(due) << "nothing would wake the window";
        ASSERT_LE(*due, 2.0);
        f.game->Frame();
        ++asleep;
        if (f.Screen().IsPlayingTutorial()) {
            ASSERT_TRUE(Capture(engine) == shown) << "at " << f.game->Time();
        }
    }
    EXPECT_GT(asleep, 60);  // most of the tutorial's 2 s
    ASSERT_FALSE(f.Screen().IsPlayingTutorial());
    EXPECT_FALSE(Capture(engine) == shown) << "the tutorial's end shows, so a frame follows it";
    f.game->Frame();
    EXPECT_TRUE(f.Screen().HasPregameEnded());
    EXPECT_FALSE(f.Screen().Input().Flags().IsInputLocked());
}

}  // namespace
}  // namespace cf::test
