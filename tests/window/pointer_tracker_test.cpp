#include "platform/sdl/pointer_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using cf::sdl::PointerTracker;
using Source = PointerTracker::Source;

// The defaults let a Cancel be written without a source, finger or position.
struct Event {
    enum Op { Press, Move, Release, Cancel } op;
    Source source = Source::Mouse;
    int id = 0;
    float x = 0;
    float y = 0;
};

// In the frame of a press both wentDown and held are true; in the frame of a release wentUp is
// true and held is already false.
struct Expect {
    bool wentDown, held, wentUp;
    float x, y;
};

struct Case {
    const char* name;
    std::vector<std::vector<Event>> frames;
    std::vector<Expect> expected;
};

TEST(PointerTracker, MergesMouseAndFingersSoEachGestureCountsOnce) {
    const Source M = Source::Mouse;
    const Source F = Source::Finger;
    // In the first case five events arrive in frame 0. It reports the press at (5, 5), frame 1 the
    // release at (6, 6), and only frame 2 the later move to (9, 9). In the second case, finger 4's
    // press likewise waits a frame, so that the release of finger 1 is seen first.
    const std::vector<Case> cases{
        {"a drag within one frame is seen as down, move, up, each where it happened",
         {{{Event::Move, M, 0, 4, 4},
           {Event::Press, M, 0, 5, 5},
           {Event::Move, M, 0, 7, 7},
           {Event::Release, M, 0, 6, 6},
           {Event::Move, M, 0, 9, 9}},
          {},
          {},
          {}},
         {{true, true, false, 5, 5},
          {false, false, true, 6, 6},
          {false, false, false, 9, 9},
          {false, false, false, 9, 9}}},
        {"release and a new press in one frame stay two gestures",
         {{{Event::Press, F, 1, 1, 1}},
          {{Event::Release, F, 1, 2, 2}, {Event::Press, F, 4, 8, 8}},
          {}},
         {{true, true, false, 1, 1}, {false, false, true, 2, 2}, {true, true, false, 8, 8}}},
        {"drag across frames",
         {{{Event::Press, F, 7, 1, 1}},
          {{Event::Move, F, 7, 2, 3}},
          {{Event::Release, F, 7, 4, 4}}},
         {{true, true, false, 1, 1}, {false, true, false, 2, 3}, {false, false, true, 4, 4}}},
        {"a finger during a mouse drag is ignored",
         {{{Event::Press, M, 0, 1, 1}, {Event::Press, F, 3, 9, 9}},
          {{Event::Move, F, 3, 8, 8}, {Event::Release, M, 0, 2, 2}},
          {{Event::Release, F, 3, 8, 8}}},
         {{true, true, false, 1, 1}, {false, false, true, 2, 2}, {false, false, false, 2, 2}}},
        {"a second finger neither moves nor ends the first finger's gesture",
         {{{Event::Press, F, 1, 1, 1}, {Event::Press, F, 2, 9, 9}, {Event::Move, F, 2, 9, 8}},
          {{Event::Release, F, 2, 9, 8}, {Event::Move, F, 1, 3, 3}}},
         {{true, true, false, 1, 1}, {false, true, false, 3, 3}}},
        {"hover moves the pointer without pressing",
         {{{Event::Move, M, 0, 4, 5}}},
         {{false, false, false, 4, 5}}},
        {"cancel ends a held gesture in place; a stray release then does nothing",
         {{{Event::Press, M, 0, 3, 3}}, {{Event::Cancel}}, {{Event::Release, M, 0, 7, 7}}},
         {{true, true, false, 3, 3}, {false, false, true, 3, 3}, {false, false, false, 3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tracker for each case, so a gesture left open by one, as in the second finger
        // case, cannot leak into the next.
        PointerTracker tracker;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            for (const Event& e : c.frames[f]) {
                switch (e.op) {
                    case Event::Press:
                        tracker.Press(e.source, e.id, e.x, e.y);
                        break;
                    case Event::Move:
                        tracker.Move(e.source, e.id, e.x, e.y);
                        break;
                    case Event::Release:
                        tracker.Release(e.source, e.id, e.x, e.y);
                        break;
                    case Event::Cancel:
                        tracker.Cancel();
                        break;
                }
            }
            // Taken exactly once per frame and after its events, even when there were none; that
            // is what drains the steps still waiting.
            const cf::input::PointerState got = tracker.TakeFrame();
            // Indexed by frame, so a case needs at least as many expected states as frames.
            const Expect& want = c.expected[f];
            EXPECT_EQ(got.wentDown, want.wentDown) << "frame " << f;
            EXPECT_EQ(got.held, want.held) << "frame " << f;
            EXPECT_EQ(got.wentUp, want.wentUp) << "frame " << f;
            EXPECT_EQ(got.x, want.x) << "frame " << f;
            EXPECT_EQ(got.y, want.y) << "frame " << f;
        }
    }
}

}  // namespace

namespace {

TEST(PointerTracker, WheelNotchesBelongToTheNextFrameOnly) {
    cf::sdl::PointerTracker tracker;
    tracker.Wheel(1.0f);
    tracker.Wheel(0.5f);
    EXPECT_EQ(tracker.TakeFrame().wheel, 1.5f);
    EXPECT_EQ(tracker.TakeFrame().wheel, 0.0f);
    tracker.Wheel(-2.0f);
    EXPECT_EQ(tracker.TakeFrame().wheel, -2.0f);
}

}  // namespace
