#include "platform/sequence/sequencer.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string_view>

#include "platform/log/log.h"

namespace cf::sequence {
namespace {

// Times closer than this count as the same instant (float frame steps add up unevenly).
constexpr double kEpsilon = 1e-6;
// A callback that keeps scheduling zero-length work would otherwise hold the frame forever.
constexpr int kMaxFiringsPerUpdate = 1000000;

std::string Describe(std::string_view kind, const std::string& name) {
    return name.empty() ? "unnamed " + std::string(kind) : std::string(kind) + " \"" + name + "\"";
}

std::string Message(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

}  // namespace

struct Sequencer::Task {
    enum class Kind { Timer, Routine };
    // Timers use Nothing and Time; Frame and Condition come from a routine's NextFrame and Until.
    enum class Waiting { Nothing, Time, Frame, Condition };

    ~Task() {
        if (frame) {
            frame.destroy();
        }
    }

    TaskId id;
    TaskOptions options;
    Kind kind = Kind::Timer;
    std::function<void()> callback;  // timer
    double period = 0.0;             // timer: 0 for a one-shot
    // The outermost coroutine, owned by the task. The one to resume next may be a routine nested
    // inside it and is kept in state->resume.
    Routine::Handle frame;           // routine
    std::unique_ptr<detail::RoutineState> state;
    Waiting waiting = Waiting::Nothing;
    double due = 0.0;  // on the task's own clock
    // Holds back zero-length waits: Offset ignores the task until frame_ reaches this number.
    std::uint64_t notBeforeFrame = 0;
    std::uint64_t frameMark = 0;  // the Update in which it asked for the next frame
    bool stopped = false;
    bool running = false;

    bool Live() const { return !stopped; }
};

// Removes stopped tasks once no callback or routine is on the stack.
class Sequencer::Guard {
public:
    explicit Guard(Sequencer& sequencer) : sequencer_(sequencer) { ++sequencer_.depth_; }
    ~Guard() {
        if (--sequencer_.depth_ == 0 && sequencer_.anyStopped_) {
            sequencer_.anyStopped_ = false;
            std::erase_if(sequencer_.tasks_, [](const auto& task) { return task->stopped; });
        }
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    Sequencer& sequencer_;
};

Sequencer::Sequencer() = default;

Sequencer::~Sequencer() {
    ++depth_;  // frame destructors may call back in; nothing is removed meanwhile
    for (const auto& task : tasks_) {
        if (task->frame) {
            // The handle is emptied before the frame is destroyed, so ~Task does not destroy it a
            // second time.
            std::exchange(task->frame, {}).destroy();
        }
    }
}

double Sequencer::Now(const Task& task) const {
    return task.options.scaled ? scaledClock_ : clock_;
}

Sequencer::Task* Sequencer::Find(TaskId id) const {
    for (const auto& task : tasks_) {
        if (task->id == id && task->Live()) {
            return task.get();
        }
    }
    return nullptr;
}

TaskId Sequencer::Add(std::unique_ptr<Task> task) {
    task->id = TaskId{nextId_++};
    const TaskId id = task->id;
    tasks_.push_back(std::move(task));
    return id;
}

// Callers pass the instant the wait counts from, which for a task that has just fired is its due
// time and not the end of the frame. A wait of 0.5 from base 1.0 is due at 1.5 even if the frame
// ran on to 1.1. A wait of 0 or less is put off to the next Update, so a routine looping on
// Wait(0) cannot keep one Update busy.
void Sequencer::ScheduleIn(Task& task, double base, double seconds) {
    task.waiting = Task::Waiting::Time;
    if (seconds > 0.0) {
        task.due = base + seconds;
        task.notBeforeFrame = 0;
    } else {
        task.due = base;
        task.notBeforeFrame = frame_ + 1;
    }
}

TaskId Sequencer::After(double seconds, std::function<void()> callback, TaskOptions options) {
    auto task = std::make_unique<Task>();
    task->options = std::move(options);
    task->callback = std::move(callback);
    ScheduleIn(*task, Now(*task), seconds);
    return Add(std::move(task));
}

TaskId Sequencer::Every(double period, std::function<void()> callback, TaskOptions options) {
    // Also catches NaN. A period of 0 must not get through, because Fire reads it as a one-shot
    // timer.
    if (!(period > 0.0)) {
        log::Error("sequence: " + Describe("timer", options.name) + " repeats every " +
                   std::to_string(period) + " s; a period must be above 0, so it never runs");
        return {};
    }
    auto task = std::make_unique<Task>();
    task->options = std::move(options);
    task->callback = std::move(callback);
    task->period = period;
    ScheduleIn(*task, Now(*task), period);
    return Add(std::move(task));
}

TaskId Sequencer::Start(Routine routine, TaskOptions options) {
    auto task = std::make_unique<Task>();
    task->kind = Task::Kind::Routine;
    task->options = std::move(options);
    task->frame = routine.Release();
    if (!task->frame) {
        log::Error("sequence: Start of an empty " + Describe("routine", task->options.name));
        return {};
    }
    task->state = std::make_unique<detail::RoutineState>();
    task->frame.promise().state = task->state.get();
    task->state->resume = task->frame;
    // The Task lives on the heap, so this reference survives the move into tasks_ and any growth
    // of the list during the first step. The id is returned even if the routine ends in that step;
    // IsRunning is then already false.
    Task& started = *task;
    const TaskId id = Add(std::move(task));
    Guard guard(*this);
    Resume(started, Now(started));
    return id;
}

void Sequencer::Finish(Task& task) {
    task.stopped = true;
    anyStopped_ = true;
    task.waiting = Task::Waiting::Nothing;
    if (task.frame) {
        std::exchange(task.frame, {}).destroy();
    }
}

void Sequencer::Resume(Task& task, double base) {
    detail::RoutineState& state = *task.state;
    // This is the innermost routine, which may be several co_awaits below task.frame. When it
    // ends, control passes to the routine awaiting it within the same resume call.
    const std::coroutine_handle<> step = std::exchange(state.resume, {});
    // Cleared so that None after the step means the routine suspended on an awaiter that did not
    // fill in the state.
    state.wait = detail::WaitKind::None;
    task.waiting = Task::Waiting::Nothing;
    task.running = true;
    step.resume();
    // While running is set, Stop only marks the task, since a coroutine frame must not be
    // destroyed while it executes. The checks below do the destroying once the step has returned.
    task.running = false;
    if (task.frame.done()) {
        if (const std::exception_ptr error = task.frame.promise().error) {
            log::Error("sequence: " + Describe("routine", task.options.name) +
                       " failed: " + Message(error) + "; stopped");
        }
        Finish(task);
        return;
    }
    if (task.stopped) {
        Finish(task);  // stopped itself, or was stopped by what it called
        return;
    }
    switch (state.wait) {
        case detail::WaitKind::Seconds:
            ScheduleIn(task, base, state.seconds);
            break;
        case detail::WaitKind::NextFrame:
            task.waiting = Task::Waiting::Frame;
            task.frameMark = frame_;
            break;
        case detail::WaitKind::Until:
            task.waiting = Task::Waiting::Condition;
            break;
        case detail::WaitKind::None:
            log::Error("sequence: " + Describe("routine", task.options.name) +
                       " suspended on something other than Wait, Until or NextFrame; stopped");
            Finish(task);
            break;
    }
}

void Sequencer::Fire(Task& task, double base) {
    if (task.kind == Task::Kind::Routine) {
        Resume(task, base);
        return;
    }
    // Re-armed first so the callback may stop it.
    if (task.period > 0.0) {
        task.due = base + task.period;
    } else {
        task.waiting = Task::Waiting::Nothing;
        task.stopped = true;
        anyStopped_ = true;
    }
    try {
        task.callback();
    } catch (...) {
        log::Error("sequence: " + Describe("timer", task.options.name) +
                   " failed: " + Message(std::current_exception()) + "; stopped");
        task.stopped = true;
        anyStopped_ = true;
    }
}

// Real seconds until the task falls due, or nothing if it is not waiting for time or cannot
// advance at this scale. A scaled task 2 seconds from due at scale 0.5 gives 4; at scale 0 it is
// paused. Overdue tasks give 0.
std::optional<double> Sequencer::Offset(const Task& task, double scale) const {
    if (!task.Live() || task.waiting != Task::Waiting::Time || frame_ < task.notBeforeFrame) {
        return std::nullopt;
    }
    const double rate = task.options.scaled ? scale : 1.0;
    if (rate <= 0.0) {
        return std::nullopt;
    }
    return std::max(0.0, (task.due - Now(task)) / rate);
}

void Sequencer::Update(float dt, float timeScale) {
    Guard guard(*this);
    // Counted up before anything fires, so zero-length waits and frame waits from the previous
    // Update become ready in this one.
    ++frame_;
    if (timeScale < 0.0f) {
        log::Error("sequence: time scale " + std::to_string(timeScale) +
                   " is not allowed; using 0");
        timeScale = 0.0f;
    }
    const double scale = timeScale;
    const double step = std::max(0.0f, dt);
    const double end = clock_ + step;
    const double scaledEnd = scaledClock_ + step * scale;

    // Each pass jumps to the next due instant. With dt 1.0 and timers due in 0.3 and 0.7, the
    // clocks stop at 0.3, then 0.7, and then go to the end. Offsets are computed afresh each time
    // because callbacks may have added, stopped or re-armed tasks.
    for (int firings = 0;;) {
        double soonest = std::numeric_limits<double>::infinity();
        for (const auto& task : tasks_) {
            if (const std::optional<double> offset = Offset(*task, scale)) {
                soonest = std::min(soonest, *offset);
            }
        }
        const double left = end - clock_;
        if (!(soonest <= left + kEpsilon)) {
            break;
        }
        // A task accepted through the epsilon may lie just past the end; the clock must not follow
        // it there.
        soonest = std::min(soonest, left);
        clock_ += soonest;
        scaledClock_ += soonest * scale;
        // Collected before firing, because a callback may add to tasks_ and invalidate an iterator
        // over it.
        std::vector<Task*> due;
        for (const auto& task : tasks_) {
            const std::optional<double> offset = Offset(*task, scale);
            if (offset && *offset <= kEpsilon) {
                due.push_back(task.get());
            }
        }
        // tasks_ is in start order, and so is `due`.
        for (Task* task : due) {
            // An earlier callback in this batch may have stopped the task.
            if (task->Live() && task->waiting == Task::Waiting::Time) {
                Fire(*task, task->due);
            }
        }
        firings += static_cast<int>(due.size());
        if (firings > kMaxFiringsPerUpdate) {
            log::Error("sequence: more than " + std::to_string(kMaxFiringsPerUpdate) +
                       " timers fired in one frame; the rest waits for the next frame");
            break;
        }
    }
    // Set directly rather than left to the summed steps, which also drops their rounding error.
    // After the firing limit, tasks left behind are overdue and fire in the next Update, still
    // counting from their own due times.
    clock_ = end;
    scaledClock_ = scaledEnd;

    std::vector<Task*> waiting;
    for (const auto& task : tasks_) {
        if (task->Live() &&
            (task->waiting == Task::Waiting::Frame || task->waiting == Task::Waiting::Condition)) {
            waiting.push_back(task.get());
        }
    }
    for (Task* task : waiting) {
        if (!task->Live()) {
            continue;
        }
        // A routine that reached NextFrame during the timed part above carries this frame's number
        // and is passed over until the next Update. A condition set in the timed part is checked
        // in this one.
        if (task->waiting == Task::Waiting::Frame && task->frameMark < frame_) {
            Resume(*task, Now(*task));
            continue;
        }
        if (task->waiting != Task::Waiting::Condition) {
            continue;
        }
        bool holds = false;
        try {
            holds = task->state->until();
        } catch (...) {
            log::Error("sequence: the condition of " + Describe("routine", task->options.name) +
                       " failed: " + Message(std::current_exception()) + "; stopped");
            Finish(*task);
            continue;
        }
        if (holds) {
            Resume(*task, Now(*task));
        }
    }
}

void Sequencer::Stop(TaskId id) {
    Guard guard(*this);
    Task* task = Find(id);
    if (!task) {
        return;
    }
    task->stopped = true;
    anyStopped_ = true;
    task->waiting = Task::Waiting::Nothing;
    if (!task->running) {
        Finish(*task);
    }
}

void Sequencer::StopAll() {
    Guard guard(*this);
    // Works from copied ids, since stopping a routine runs its locals' destructors, which may stop
    // others or start new ones. An id already stopped is ignored, and a task started meanwhile is
    // left running.
    std::vector<TaskId> ids;
    for (const auto& task : tasks_) {
        if (task->Live()) {
            ids.push_back(task->id);
        }
    }
    for (TaskId id : ids) {
        Stop(id);
    }
}

bool Sequencer::IsRunning(TaskId id) const {
    return Find(id) != nullptr;
}

bool Sequencer::IsIdle() const {
    return std::none_of(tasks_.begin(), tasks_.end(),
                        [](const auto& task) { return task->Live() && !task->options.background; });
}

std::size_t Sequencer::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(), [](const auto& task) { return task->Live(); }));
}

std::optional<double> Sequencer::TimeToNextDue(float timeScale) const {
    std::optional<double> soonest;
    for (const auto& task : tasks_) {
        std::optional<double> offset;
        // Offset reports nothing for these until frame_ moves on, so they are handled here.
        if (task->Live() && task->waiting == Task::Waiting::Time && frame_ < task->notBeforeFrame) {
            offset = 0.0;  // due in the next Update
        } else {
            offset = Offset(*task, std::max(0.0f, timeScale));
        }
        if (offset && (!soonest || *offset < *soonest)) {
            soonest = offset;
        }
    }
    return soonest;
}

bool Sequencer::HasFrameWaits() const {
    return std::any_of(tasks_.begin(), tasks_.end(), [](const auto& task) {
        return task->Live() &&
               (task->waiting == Task::Waiting::Frame || task->waiting == Task::Waiting::Condition);
    });
}

bool Sequencer::NeedsFrames() const {
    return std::any_of(tasks_.begin(), tasks_.end(), [](const auto& task) {
        return task->Live() && (task->waiting == Task::Waiting::Frame ||
                                (task->waiting == Task::Waiting::Condition &&
                                 !task->options.conditionsFollowOtherWork));
    });
}

}  // namespace cf::sequence
