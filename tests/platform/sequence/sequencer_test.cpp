/*
 * Steps a Sequencer by hand and compares a journal of strings with the order in which timers and
 * coroutines should have run. Callbacks and routines append to the same journal, so one list shows
 * both whether something fired and when it did relative to the rest. Start runs a routine at once
 * up to its first wait, and Update carries it on from there. Work that falls due inside one large
 * Update is taken in time order, as the expected journals spell out.
 */
#include "platform/sequence/sequencer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace cf::sequence {
namespace {

using Journal = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;

// The journal is captured by reference and has to outlive the callback, while the text is copied
// into it.
std::function<void()> Note(Journal& journal, std::string what) {
    return [&journal, what] { journal.push_back(what); };
}

TEST(Sequencer, AfterFiresOnceInTheFrameItFallsDue) {
    Sequencer sequencer;
    Journal journal;
    sequencer.After(0.5, Note(journal, "half"));
    sequencer.After(0.0, Note(journal, "next update"));
    // Even a delay of 0 does not fire inside After; it waits for the next Update.
    EXPECT_TRUE(journal.empty());
    // 29 frames of 1/60 s come to about 0.483 s, short of the 0.5 s delay; the 30th frame reaches
    // it.
    for (int frame = 1; frame <= 29; ++frame) {
        sequencer.Update(kFrame);
    }
    EXPECT_EQ(journal, Journal{"next update"});
    sequencer.Update(kFrame);
    EXPECT_EQ(journal, (Journal{"next update", "half"}));
    sequencer.Update(10.0f);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_TRUE(sequencer.IsIdle());
}

TEST(Sequencer, OverdueTimersFireOncePerPeriodInTimeOrder) {
    Sequencer sequencer;
    Journal journal;
    sequencer.Every(0.5, Note(journal, "a"));
    sequencer.Every(0.3, Note(journal, "b"));
    sequencer.After(0.4, [&] {
        journal.push_back("c");
        sequencer.After(0.1, Note(journal, "c+0.1"));  // due at 0.5, after "a" which started first
    });
    // In this one step b is due at 0.3, 0.6, 0.9, 1.2 and 1.5, a at 0.5, 1.0 and 1.5, and c at
    // 0.4. At 1.5 both a and b are due, and a goes first because it was started first.
    sequencer.Update(1.6f);
    EXPECT_EQ(journal, (Journal{"b", "c", "a", "c+0.1", "b", "b", "a", "b", "a", "b"}));
}

// Both parameters are references held in the coroutine frame, so the journal and the flag have to
// outlive the routine.
Routine Script(Journal& journal, const bool& open) {
    journal.push_back("start");
    co_await Wait(0.5);
    journal.push_back("waited");
    co_await Until([&] { return open; });
    journal.push_back("opened");
    co_await Until([&] { return open; });  // already true: no frame lost
    co_await NextFrame();
    journal.push_back("next frame");
}

TEST(Sequencer, RoutineStepsThroughWaitsConditionsAndFrames) {
    Sequencer sequencer;
    Journal journal;
    bool open = false;
    const TaskId id = sequencer.Start(Script(journal, open), {.name = "script"});
    EXPECT_EQ(journal, Journal{"start"});
    sequencer.Update(0.4f);
    sequencer.Update(0.1f);
    EXPECT_EQ(journal, (Journal{"start", "waited"}));
    // A full second goes by, but the condition is still false, so the routine stays parked and is
    // counted as waiting for frames.
    sequencer.Update(1.0f);
    EXPECT_TRUE(sequencer.HasFrameWaits());
    open = true;
    // This Update passes both Until conditions and stops at NextFrame, which is why the routine is
    // still running; the following Update finishes it.
    sequencer.Update(kFrame);
    EXPECT_EQ(journal.back(), "opened");
    EXPECT_TRUE(sequencer.IsRunning(id));
    sequencer.Update(kFrame);
    EXPECT_EQ(journal.back(), "next frame");
    EXPECT_FALSE(sequencer.IsRunning(id));
    EXPECT_TRUE(sequencer.IsIdle());
}

Routine Steps(Journal& journal) {
    for (int i = 1; i <= 3; ++i) {
        journal.push_back("r" + std::to_string(i));
        co_await Wait(0.5);
    }
    journal.push_back("r end");
}

TEST(Sequencer, OverdueWaitsOfARoutineInterleaveWithTimersInOneStep) {
    Sequencer sequencer;
    Journal journal;
    sequencer.Start(Steps(journal));
    sequencer.Every(0.4, Note(journal, "t"));
    // The routine resumes at 0.5, 1.0 and 1.5 and the timer fires at 0.4, 0.8, 1.2, 1.6 and 2.0. A
    // new wait counts from the moment the last one was due, not from the end of the step, or r3
    // would come after the last t.
    sequencer.Update(2.0f);
    EXPECT_EQ(journal, (Journal{"r1", "t", "r2", "t", "r3", "t", "r end", "t", "t"}));
}

Routine Inner(Journal& journal) {
    journal.push_back("inner");
    co_await Wait(0.1);
    journal.push_back("inner done");
}

Routine Outer(Journal& journal) {
    co_await Inner(journal);
    journal.push_back("outer");
    co_await Inner(journal);
}

Routine Failing() {
    co_await Wait(0.1);
    throw std::runtime_error("no board");
}

// The exception crosses the co_await: Failing throws after its own wait, and the error surfaces
// here, where an ordinary catch handles it.
Routine Catching(Journal& journal) {
    try {
        co_await Failing();
    } catch (const std::runtime_error& error) {
        journal.push_back(std::string("caught ") + error.what());
    }
}

TEST(Sequencer, AwaitedRoutinesRunAsStepsAndPassFailuresUp) {
    Sequencer sequencer;
    Journal journal;
    sequencer.Start(Outer(journal));
    sequencer.Start(Catching(journal));
    sequencer.Update(0.1f);
    // The first inner is written during Start. At 0.1 s Outer goes straight on into its second
    // Inner within the same Update, before Catching, which was started later, receives its
    // failure.
    EXPECT_EQ(journal, (Journal{"inner", "inner done", "outer", "inner", "caught no board"}));
    sequencer.Update(0.1f);
    EXPECT_EQ(journal.back(), "inner done");

    log::Capture capture;
    // Nothing awaits this routine, so its exception ends in the log under the name given here, and
    // the timer due later in the same step still runs.
    sequencer.Start(Failing(), {.name = "award"});
    sequencer.After(0.2, Note(journal, "still running"));
    sequencer.Update(0.3f);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_NE(capture.Text().find("routine \"award\" failed: no board"), std::string::npos);
    EXPECT_EQ(journal.back(), "still running");
    EXPECT_TRUE(sequencer.IsIdle());
}

struct SetOnDestroy {
    bool& flag;
    ~SetOnDestroy() { flag = true; }
};

// The guard lives in the coroutine frame, so its destructor reveals when the frame is destroyed.
// The wait of 10 s is far longer than the test runs, so the routine cannot end by itself.
Routine Holding(bool& destroyed) {
    SetOnDestroy guard{destroyed};
    co_await Wait(10.0);
}

// The id is taken by reference because it does not exist until Start has returned. It is read
// after the first wait, by which time the caller has assigned it; a copy would still hold the
// unassigned id.
Routine StopsItself(Sequencer& sequencer, const TaskId& self, Journal& journal) {
    co_await Wait(0.1);
    sequencer.Stop(self);
    journal.push_back("runs on to its next wait");
    co_await NextFrame();
    journal.push_back("never");
}

TEST(Sequencer, StoppingARoutineDestroysItsFrame) {
    Sequencer sequencer;
    Journal journal;
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    const TaskId first = sequencer.Start(Holding(firstDestroyed));
    sequencer.Start(Holding(secondDestroyed));
    sequencer.Stop(first);
    EXPECT_TRUE(firstDestroyed);
    EXPECT_FALSE(sequencer.IsRunning(first));

    TaskId self;
    self = sequencer.Start(StopsItself(sequencer, self, journal));
    // StopAll is called from a timer in the middle of an Update, so tasks are removed while the
    // sequencer is stepping. It also ends the routine that would otherwise have resumed at 0.1 s.
    sequencer.After(0.05, [&] { sequencer.StopAll(); });
    sequencer.Update(0.06f);
    EXPECT_TRUE(secondDestroyed);
    EXPECT_EQ(sequencer.Count(), 0u);

    self = sequencer.Start(StopsItself(sequencer, self, journal));
    // The routine stops itself during this Update, and the next one shows that its NextFrame does
    // not resume.
    sequencer.Update(0.1f);
    sequencer.Update(0.1f);
    EXPECT_EQ(journal, Journal{"runs on to its next wait"});
    EXPECT_TRUE(sequencer.IsIdle());
}

Routine WaitOne(Journal& journal, std::string name) {
    co_await Wait(1.0);
    journal.push_back(name);
}

TEST(Sequencer, OnlyScaledTasksFollowTheTimeScale) {
    Sequencer sequencer;
    Journal journal;
    sequencer.Start(WaitOne(journal, "scaled"), {.scaled = true});
    sequencer.Start(WaitOne(journal, "unscaled"));
    sequencer.Every(2.0, Note(journal, "clock"), {.background = true});
    ASSERT_TRUE(sequencer.TimeToNextDue(10.0f).has_value());
    // At a scale of 10 the scaled wait of 1.0 s takes 0.1 s of real time, which is sooner than the
    // unscaled wait of 1.0 s.
    EXPECT_NEAR(*sequencer.TimeToNextDue(10.0f), 0.1, 1e-9);
    sequencer.Update(0.1f, 10.0f);
    EXPECT_EQ(journal, Journal{"scaled"});
    EXPECT_NEAR(*sequencer.TimeToNextDue(10.0f), 0.9, 1e-6);
    sequencer.Update(0.9f, 10.0f);
    EXPECT_EQ(journal, (Journal{"scaled", "unscaled"}));
    EXPECT_TRUE(sequencer.IsIdle());  // the background clock does not count
    // The clock has covered 1.0 s of its 2.0 s period, so it has not fired, yet it is still
    // counted here.
    EXPECT_EQ(sequencer.Count(), 1u);

    log::Capture capture;
    // A period of 0 would fall due again at the same instant without end, so it is refused with an
    // error and a null id.
    EXPECT_TRUE(sequencer.Every(0.0, Note(journal, "never")).IsNull());
    EXPECT_EQ(capture.ErrorCount(), 1);
}

}  // namespace
}  // namespace cf::sequence
