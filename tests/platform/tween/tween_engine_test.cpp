#include "platform/tween/tween_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "platform/scene/object_pool.h"

namespace cf::tween {
namespace {

using scene::Scene;
using Journal = std::vector<std::string>;

class TweenTest : public ::testing::Test {
protected:
    // Splits the time evenly over the frames: Run(1.0f, 60) makes sixty updates of 1/60 s, while
    // the default takes it all in one step.
    void Run(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Update(scene, seconds / static_cast<float>(frames));
        }
    }
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    float X() const { return scene.WorldPosition(box).x; }

    Scene scene;
    TweenEngine engine;
    // Created from scene in its initialiser, so scene has to stay declared above it.
    ObjectId box = scene.Create("box");
    Journal journal;
};

TEST_F(TweenTest, MoveWaitsForItsDelayStartsFromWhereTheTargetIsAndEndsExactly) {
    engine.Play(MoveTo(box, {10, 0, 0}, 1.0f)
                    .SetDelay(0.5f)
                    .SetEase(Ease::Linear)
                    .OnComplete(Note("arrived")));
    Run(0.25f);
    EXPECT_EQ(X(), 0.0f);
    scene.SetWorldPosition(box, {2, 0, 0});  // still in the delay: the start is read later
    Run(0.75f, 3);
    // 1.0 s has passed, 0.5 s of it delay, so the move is halfway from 2 to 10. Had the start been
    // read when the tween was played, this would be 5.
    EXPECT_NEAR(X(), 6.0f, 1e-4f);
    EXPECT_TRUE(engine.IsTweening(box));
    Run(0.5f, 30);
    // An exact comparison: the rounding of many small steps must not leave the box merely near its
    // end.
    EXPECT_EQ(X(), 10.0f);
    EXPECT_EQ(journal, Journal{"arrived"});
    EXPECT_EQ(engine.ActiveCount(), 0);
    EXPECT_FALSE(engine.IsTweening(box));
}

TEST_F(TweenTest, OneLargeStepFiresEveryCompletionOnceInTimeOrder) {
    engine.Play(DelayedCall(0.3f, Note("0.3")));
    engine.Play(DelayedCall(0.1f, [this] {
        journal.push_back("0.1");
        engine.Play(DelayedCall(0.5f, Note("0.1+0.5")));  // joins at 0.1, inside this step
    }));
    engine.Play(MoveTo(box, {1, 0, 0}, 0.2f).OnComplete(Note("0.2")));
    // The calls are due at 0.1, 0.2, 0.3 and 0.1 + 0.5 = 0.6, although the one for 0.3 was played
    // first, so the journal follows due time and not the order of play.
    Run(5.0f);
    EXPECT_EQ(journal, (Journal{"0.1", "0.2", "0.3", "0.1+0.5"}));
    EXPECT_EQ(X(), 1.0f);
    EXPECT_EQ(engine.ActiveCount(), 0);
}

TEST_F(TweenTest, PathFollowsTheCurveAndEndsOnItsEndPoint) {
    engine.Play(PathTo(box, {0, 5, 0}, {10, 5, 0}, {10, 0, 0}, 1.0f, 10)
                    .From({0, 0, 0})
                    .SetEase(Ease::Linear));
    Run(0.5f);
    const scene::Vec3 middle = scene.WorldPosition(box);
    // With control points at y = 5 and both ends at 0, a cubic curve has y = 3/8 * 5 + 3/8 * 5 =
    // 3.75 at its midpoint, and x = 5 by symmetry.
    EXPECT_NEAR(middle.x, 5.0f, 0.05f);
    EXPECT_NEAR(middle.y, 3.75f, 0.1f);  // the curve's own midpoint, not the straight line
    Run(0.5f);
    EXPECT_EQ(scene.WorldPosition(box), (scene::Vec3{10, 0, 0}));

    log::Capture capture;
    // The last argument of 0 is reported as an error, yet the box still ends on the end point.
    engine.Play(PathTo(box, {}, {}, {0, 0, 0}, 1.0f, 0));
    Run(1.0f);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_EQ(scene.WorldPosition(box), (scene::Vec3{0, 0, 0}));
}

TEST_F(TweenTest, JumpArcsAboveTheLineAndLands) {
    const ObjectId board = scene.Create("board");
    scene.SetLocalScale(board, {2, 2, 1});
    scene.SetParent(box, board, false);
    // Two arcs share 1.0 s, so 0.25 s is the top of the first arc and a quarter of the way to x =
    // 4. Target and height are in world units, so the parent's scale of 2 must not double the arc.
    engine.Play(JumpTo(box, {4, 0, 0}, 2.0f, 2, 1.0f).SetEase(Ease::Linear));
    Run(0.25f);
    EXPECT_NEAR(scene.WorldPosition(box).x, 1.0f, 1e-4f);
    EXPECT_NEAR(scene.WorldPosition(box).y, 2.0f, 1e-4f);  // top of the first of two arcs
    Run(0.25f);
    EXPECT_NEAR(scene.WorldPosition(box).y, 0.0f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(scene.WorldPosition(box), (scene::Vec3{4, 0, 0}));
    // World x 4 under a parent scaled by 2 is local x 2.
    EXPECT_EQ(scene.LocalPosition(box), (scene::Vec3{2, 0, 0}));
}

TEST_F(TweenTest, FadeWritesSpriteAndLabelAlphaAndRefusesObjectsWithNeither) {
    scene.AddComponent(box, scene::Sprite{});
    scene.AddComponent(box, scene::Label{});
    engine.Play(FadeTo(box, 0.25f, 0.4f));
    Run(0.4f, 4);
    EXPECT_EQ(scene.GetComponent<scene::Sprite>(box)->alpha, 0.25f);
    EXPECT_EQ(scene.GetComponent<scene::Label>(box)->alpha, 0.25f);

    log::Capture capture;
    const ObjectId bare = scene.Create("bare");
    // There is nothing to fade on this object, so the tween gives one error with the object's name
    // and its completion is not called, even once its duration has passed.
    engine.Play(FadeTo(bare, 0.0f, 0.4f).OnComplete(Note("faded")));
    Run(1.0f);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_NE(capture.Text().find("\"bare\""), std::string::npos);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, SequencePlacesStepsOnOneTimeline) {
    const ObjectId other = scene.Create("other");
    // The move runs from 0 to 1 and the scale beside it from 0 to 0.5. The interval ends at 1.5,
    // where the callback fires and the second move starts, to end at 2.5. The inserted callback
    // sits at 0.25 on the timeline and adds no length.
    auto build = [&] {
        Sequence sequence;
        sequence.Append(MoveTo(box, {1, 0, 0}, 1.0f).OnComplete(Note("move")))
            .Join(ScaleTo(box, 2.0f, 0.5f).OnComplete(Note("scale")))
            .AppendInterval(0.5f)
            .AppendCallback(Note("callback"))
            .Append(MoveTo(other, {1, 0, 0}, 1.0f).OnComplete(Note("other")))
            .InsertCallback(0.25f, Note("inserted"))
            .OnComplete(Note("done"));
        return sequence;
    };
    EXPECT_FLOAT_EQ(build().Duration(), 2.5f);

    engine.Play(build());
    Run(1.0f, 60);
    EXPECT_EQ(journal, (Journal{"inserted", "scale", "move"}));
    // 1.45 s is just short of the callback at 1.5, so nothing new has been recorded.
    Run(0.45f, 27);
    EXPECT_EQ(journal.size(), 3u);
    Run(1.05f, 63);
    EXPECT_EQ(journal, (Journal{"inserted", "scale", "move", "callback", "other", "done"}));
    EXPECT_EQ(scene.WorldPosition(other).x, 1.0f);

    journal.clear();
    scene.SetWorldPosition(box, {});
    engine.Play(build());
    // One step past the whole timeline must give the same order as the small steps did.
    Run(10.0f);
    EXPECT_EQ(journal, (Journal{"inserted", "scale", "move", "callback", "other", "done"}));
}

// Ended tweens are recycled: nothing of one (its clock, target, callbacks, end state) may carry
// over to a tween that reuses its storage.
TEST_F(TweenTest, TweensPlayedAfterOthersEndedStartClean) {
    Sequence killed;
    killed.Append(MoveTo(box, {5, 0, 0}, 1.0f))
        .AppendCallback(Note("killed callback"))
        .OnComplete(Note("killed done"))
        .SetTarget(box)
        .SetUnscaled();
    const TweenId id = engine.Play(std::move(killed));
    engine.Play(DelayedCall(0.1f, Note("finished")));
    Run(0.5f);
    engine.Kill(id);

    engine.SetTimeScale(0.5f);
    const ObjectId other = scene.Create("other");
    engine.Play(MoveTo(other, {4, 0, 0}, 1.0f).SetEase(Ease::Linear));
    engine.Play(DelayedCall(0.2f, Note("second")));
    Run(1.0f);  // half a second of tween time
    // 1.0 s at a time scale of 0.5 is halfway to 4. An unscaled clock left over from the killed
    // sequence would already have brought it to the end.
    EXPECT_NEAR(scene.WorldPosition(other).x, 2.0f, 1e-4f);
    // The killed sequence had box as its target; destroying box now must not end a tween that took
    // over its storage.
    scene.Destroy(box);
    Run(1.0f);
    EXPECT_EQ(scene.WorldPosition(other).x, 4.0f);
    EXPECT_EQ(journal, (Journal{"finished", "second"}));
    EXPECT_EQ(engine.ActiveCount(), 0);
}

// A single tween's storage is reused in place: the next tween must not start from the last one's
// start or path, and an ended tween lets go of what its callbacks hold at once, not on reuse.
TEST_F(TweenTest, ReusedSingleTweenStartsFreshAndEndedCallbacksAreReleased) {
    const auto held = std::make_shared<int>(0);
    engine.Play(PathTo(box, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}, 0.5f).OnComplete([held] { ++*held; }));
    Run(0.25f);
    EXPECT_GT(scene.WorldPosition(box).y, 1.0f) << "on the curve";
    Run(0.5f);
    EXPECT_EQ(*held, 1);
    EXPECT_EQ(held.use_count(), 1) << "the ended tween still holds its callback";

    const ObjectId other = scene.Create("other");
    scene.SetWorldPosition(other, {10, 10, 0});
    engine.Play(MoveTo(other, {10, 0, 0}, 1.0f).SetEase(Ease::Linear));
    Run(0.5f);
    EXPECT_NEAR(scene.WorldPosition(other).x, 10.0f, 1e-5f) << "a straight move, not the old path";
    EXPECT_NEAR(scene.WorldPosition(other).y, 5.0f, 1e-4f) << "from where the new target was";
    EXPECT_EQ(scene.WorldPosition(box).x, 4.0f) << "the old target is left alone";
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesToTheEnd) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        journal.clear();
        scene.SetWorldPosition(box, {});
        const TweenId id = engine.Play(
            MoveTo(box, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Note("end")));
        Run(0.5f);
        // A plain kill leaves the box halfway at 5 and drops the callback. With complete set, the
        // box goes to 10 and the callback runs once, with nothing more in the second that follows.
        engine.Kill(scene, id, complete);
        Run(1.0f);
        EXPECT_NEAR(X(), complete ? 10.0f : 5.0f, 1e-4f);
        EXPECT_EQ(journal, complete ? Journal{"end"} : Journal{});
        EXPECT_FALSE(engine.IsPlaying(id));
    }

    journal.clear();
    const ObjectId other = scene.Create("other");
    Sequence owned;
    // Here box is the target of the sequence itself, so KillTarget completes the whole of it. The
    // shared sequence merely contains a tween on box, so it loses that one tween and carries on
    // with the other.
    owned.Append(ScaleTo(box, 3.0f, 1.0f)).OnComplete(Note("owned")).SetTarget(box);
    Sequence shared;
    shared.Append(MoveTo(box, {7, 0, 0}, 1.0f))
        .Join(MoveTo(other, {7, 0, 0}, 1.0f))
        .OnComplete(Note("shared"));
    engine.Play(owned);
    engine.Play(shared);
    engine.KillTarget(scene, box, true);
    EXPECT_EQ(scene.LocalScale(box).x, 3.0f);
    EXPECT_FALSE(engine.IsTweening(box));
    EXPECT_TRUE(engine.IsTweening(other));
    Run(1.0f);
    EXPECT_EQ(journal, (Journal{"owned", "shared"}));
    EXPECT_EQ(scene.WorldPosition(other).x, 7.0f);
    // The move inside the shared sequence is dropped without being brought to its end, even though
    // completion was asked for.
    EXPECT_NE(X(), 7.0f);
}

TEST_F(TweenTest, TimeScaleMultipliesScaledTweensOnly) {
    const ObjectId other = scene.Create("other");
    engine.SetTimeScale(10.0f);
    engine.Play(MoveTo(box, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Note("scaled")));
    engine.Play(MoveTo(other, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUnscaled());
    ASSERT_TRUE(engine.TimeToNextEvent().has_value());
    // The scaled tween needs 1.0 s of its own time, which at a scale of 10 is 0.1 s of real time.
    EXPECT_NEAR(*engine.TimeToNextEvent(), 0.1, 1e-6);
    Run(0.1f, 6);
    EXPECT_EQ(journal, Journal{"scaled"});
    EXPECT_NEAR(scene.WorldPosition(other).x, 0.1f, 1e-4f);

    engine.SetTimeScale(0.0f);
    engine.Play(MoveTo(box, {5, 0, 0}, 1.0f));
    ASSERT_TRUE(engine.TimeToNextEvent().has_value());
    // A scaled tween never falls due at a scale of 0, so the answer is what the unscaled one has
    // left: 1.0 - 0.1.
    EXPECT_NEAR(*engine.TimeToNextEvent(), 0.9, 1e-5);  // only the unscaled one moves
    Run(3.0f);
    EXPECT_EQ(X(), 1.0f);
    // The halted tween stays active but has no next event, so a caller must expect an empty value
    // even while the count is not zero.
    EXPECT_FALSE(engine.TimeToNextEvent().has_value());
    EXPECT_EQ(engine.ActiveCount(), 1);
}

// A sequence tween killed on its own no longer holds back the frame: the rest of the sequence
// advances in one step and the next event moves on.
TEST_F(TweenTest, SequenceTweenKilledEarlyNoLongerSplitsTheFrame) {
    std::vector<float> values;
    Sequence sequence;
    sequence
        .Append(FloatTo(0.0f, 1.0f, 1.0f, [&values](float v) { values.push_back(v); })
                    .SetEase(Ease::Linear))
        .Join(MoveTo(box, {1, 0, 0}, 0.2f));
    engine.Play(std::move(sequence));
    Run(0.1f);
    engine.KillTarget(box);
    ASSERT_TRUE(engine.TimeToNextEvent().has_value());
    EXPECT_NEAR(*engine.TimeToNextEvent(), 0.9, 1e-6);
    const std::size_t before = values.size();
    // The killed move would have ended at 0.2 s, inside this step, and split it in two. Without it
    // the setter is called once, with 0.1 + 0.4 = 0.5.
    Run(0.4f);
    ASSERT_EQ(values.size(), before + 1);
    EXPECT_NEAR(values.back(), 0.5f, 1e-6f);
}

TEST_F(TweenTest, TweensOnDestroyedOrSwitchedOffTargetsEndQuietly) {
    const ObjectId doomed = scene.Create("doomed");
    const ObjectId napping = scene.Create("napping");
    engine.Play(MoveTo(doomed, {1, 0, 0}, 1.0f).OnComplete(Note("doomed")));
    engine.Play(MoveTo(napping, {1, 0, 0}, 1.0f).OnComplete(Note("napping")));
    Sequence sequence;
    // This sequence has no target of its own, so losing doomed ends one step and the callback at
    // 0.5 s still comes.
    sequence.Append(MoveTo(doomed, {1, 0, 0}, 0.5f)).AppendCallback(Note("sequence goes on"));
    engine.Play(sequence);
    Sequence owned;
    // None of these steps touches an object; the sequence ends with napping purely because
    // SetTarget ties it to that object.
    owned.AppendInterval(0.5f).AppendCallback(Note("owned by napping")).SetTarget(napping);
    engine.Play(owned);
    Run(0.1f);
    scene.Destroy(doomed);
    scene.SetActive(napping, false);

    const ObjectId library = scene.Create("templates");
    scene.SetActive(library, false);
    scene::ObjectPool pool(scene, scene.Create("Tile", library), 0, "Tiles");
    const ObjectId tile = pool.GetObject();
    engine.Play(MoveTo(tile, {1, 0, 0}, 1.0f).OnComplete(Note("tile")));
    Run(0.1f);
    // Returning the tile ends its tween for good. When the same id is handed out again, the old
    // move must neither shift it nor report completion.
    pool.ReturnObject(tile);
    ASSERT_EQ(pool.GetObject(), tile);  // the same object, in its next use
    const scene::Vec3 placed = scene.WorldPosition(tile);

    Run(2.0f);
    EXPECT_EQ(journal, Journal{"sequence goes on"});
    EXPECT_EQ(scene.WorldPosition(tile), placed);
    EXPECT_EQ(engine.ActiveCount(), 0);
}

// Waiting tweens (a delay, the gap before a callback) change nothing, so a window may sleep until
// the next start or callback instead of drawing every frame of the wait.
TEST_F(TweenTest, OnlyTweensPartWayThroughAChangeCountAsChanging) {
    Sequence timer;
    timer.AppendInterval(2.0f).AppendCallback(Note("2 s")).AppendInterval(2.0f);
    engine.Play(std::move(timer));
    engine.Play(MoveTo(box, {1, 0, 0}, 1.0f).SetDelay(0.5f));
    Run(0.1f);
    EXPECT_FALSE(engine.AnyChanging());
    ASSERT_TRUE(engine.TimeToNextBoundary().has_value());
    EXPECT_NEAR(*engine.TimeToNextBoundary(), 0.4, 1e-6) << "the move's start";
    EXPECT_NEAR(*engine.TimeToNextEvent(), 1.4, 1e-6) << "ends only";
    Run(0.5f);
    EXPECT_TRUE(engine.AnyChanging()) << "moving";
    Run(1.0f, 10);
    EXPECT_FALSE(engine.AnyChanging()) << "the move ended; the timer waits";
    EXPECT_EQ(engine.ActiveCount(), 1);
    EXPECT_NEAR(*engine.TimeToNextBoundary(), 0.4, 1e-5) << "the callback";
    engine.SetTimeScale(0.5f);
    EXPECT_NEAR(*engine.TimeToNextBoundary(), 0.8, 1e-5) << "in real seconds";
    Run(0.9f);
    EXPECT_EQ(journal, Journal{"2 s"});
}

}  // namespace
}  // namespace cf::tween
