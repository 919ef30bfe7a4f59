#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sequence/routine.h"

// Timers and routines, advanced by the frame driver once per frame; nothing here uses a thread or
// reads a clock.
//
// Order within one Update(dt):
//  1. Time advances from one due time to the next; at each, everything due fires in the order it
//     was started. A timer or routine overdue by several periods fires once per period, in order,
//     and what a callback schedules during the step can still fall due within it.
//  2. Then routines waiting for the next frame (from an earlier Update) or for a condition resume,
//     in the order they were started.
// A routine runs from Start to its first co_await at once. Stopping a routine destroys its frame
// (its locals are destroyed); a routine that stops itself runs on to its next co_await.
// A routine or timer that throws is logged with its name and stopped; the others carry on.
namespace cf::sequence {

struct TaskId {
    std::uint64_t value = 0;

    bool IsNull() const { return value == 0; }
    friend bool operator==(const TaskId&, const TaskId&) = default;
};

struct TaskOptions {
    // Follows the time scale passed to Update, like tweens. Screen routines normally do not, so
    // that hurrying the animations does not hurry the waits between them.
    bool scaled = false;
    // Does not count for IsIdle (a clock that runs all the time, say).
    bool background = false;
    // Its Until conditions are set only by work that brings frames of its own (a tween's callback,
    // a timer, input), so a window need not run frames just to ask them again: see NeedsFrames.
    bool conditionsFollowOtherWork = false;
    std::string name{};  // for log lines
};

class Sequencer {
public:
    Sequencer();
    ~Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;

    // Calls back once, `seconds` from now (0 or less: in the next Update).
    TaskId After(double seconds, std::function<void()> callback, TaskOptions options = {});
    // Calls back every `period` seconds until stopped; the first call is one period from now.
    TaskId Every(double period, std::function<void()> callback, TaskOptions options = {});
    TaskId Start(Routine routine, TaskOptions options = {});

    void Update(float dt, float timeScale = 1.0f);

    void Stop(TaskId id);
    void StopAll();

    bool IsRunning(TaskId id) const;
    // No timer or routine left, background ones aside.
    bool IsIdle() const;
    std::size_t Count() const;
    // Real seconds until the next timer or timed wait falls due at this time scale; nothing when
    // none is pending. Routines waiting for a frame or a condition are not counted: see
    // HasFrameWaits.
    std::optional<double> TimeToNextDue(float timeScale = 1.0f) const;
    bool HasFrameWaits() const;
    // Whether a routine needs the next frame: it waits for one, or on a condition of a task
    // without conditionsFollowOtherWork. A window may sleep otherwise, until TimeToNextDue.
    bool NeedsFrames() const;

    struct Task;  // defined in the implementation

private:
    class Guard;

    Task* Find(TaskId id) const;
    TaskId Add(std::unique_ptr<Task> task);
    void ScheduleIn(Task& task, double base, double seconds);
    void Fire(Task& task, double base);
    void Resume(Task& task, double base);
    void Finish(Task& task);
    double Now(const Task& task) const;
    std::optional<double> Offset(const Task& task, double scale) const;

    std::vector<std::unique_ptr<Task>> tasks_;
    double clock_ = 0.0;        // unscaled seconds
    double scaledClock_ = 0.0;  // seconds at the time scales passed to Update
    std::uint64_t frame_ = 0;   // Updates so far
    std::uint64_t nextId_ = 1;
    int depth_ = 0;            // > 0 while callbacks or routines run: stopped tasks are only marked
    bool anyStopped_ = false;  // some task is marked stopped and not yet removed
};

}  // namespace cf::sequence
