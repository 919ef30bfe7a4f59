/*
 * Plays run either in the calling process or in forked workers that claim play numbers from one
 * atomic counter. Counter and result slots sit in an anonymous shared mapping made before the
 * first fork, so each child inherits it at the same address and the pointers stay valid. A worker
 * writes each result into the slot of its play number, which keeps the order whoever finishes
 * first. The parent waits for the started children, then copies the slots out or throws with the
 * problems gathered.
 */
#include "app/bot/bot_workers.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace cf::bot {
namespace {

// A result crosses from worker to parent through the mapping, so it must not own heap memory,
// which would exist only in the worker.
static_assert(std::is_trivially_copyable_v<PlayResult>);
// An atomic with a lock might keep it outside the mapping, one per process, and two workers could
// then take the same play.
static_assert(std::atomic<int>::is_always_lock_free);

// Shared between the workers: the next play to take, then one result slot per play.
struct SharedPlays {
    std::atomic<int>* next = nullptr;
    PlayResult* results = nullptr;
};

class SharedMapping {
public:
    explicit SharedMapping(int count)
        : bytes_(kResultsOffset + sizeof(PlayResult) * static_cast<std::size_t>(count)) {
        memory_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory_ == MAP_FAILED) {
            throw std::runtime_error(std::string("bot: no shared memory for the plays: ") +
                                     std::strerror(errno));
        }
        auto* bytes = static_cast<unsigned char*>(memory_);
        plays_.next = new (bytes) std::atomic<int>(0);
        plays_.results = new (bytes + kResultsOffset) PlayResult[static_cast<std::size_t>(count)];
    }
    ~SharedMapping() { munmap(memory_, bytes_); }
    SharedMapping(const SharedMapping&) = delete;
    SharedMapping& operator=(const SharedMapping&) = delete;

    SharedPlays& Plays() { return plays_; }

private:
    static constexpr std::size_t kResultsOffset = 64;
    static_assert(kResultsOffset >= sizeof(std::atomic<int>) &&
                  kResultsOffset % alignof(PlayResult) == 0);

    std::size_t bytes_;
    void* memory_ = nullptr;
    SharedPlays plays_;
};

[[noreturn]] void Work(const SharedPlays& shared, int count,
                       const std::function<PlayResult(int)>& play) {
    int status = 0;
    try {
        // fetch_add returns the old value, so no two workers get the same i. Each worker stops on
        // its first number past the end: 3 plays and 2 workers leave the counter at 5.
        for (int i = shared.next->fetch_add(1); i < count; i = shared.next->fetch_add(1)) {
            shared.results[i] = play(i);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bot worker %d: %s\n", static_cast<int>(getpid()), error.what());
        status = 1;
    }
    // _exit does not flush stdio, so anything still buffered for stderr has to go out here.
    std::fflush(stderr);
    // The parent's buffers and destructors are not the worker's to run.
    _exit(status);
}

}  // namespace

std::vector<PlayResult> RunPlays(int count, int workers,
                                 const std::function<PlayResult(int)>& play) {
    std::vector<PlayResult> results;
    if (workers <= 1 || count <= 1) {
        for (int i = 0; i < count; ++i) {
            results.push_back(play(i));
        }
        return results;
    }
    SharedMapping mapping(count);
    const SharedPlays shared = mapping.Plays();
    // Text still buffered at the fork would be copied into the children and could be printed more
    // than once.
    std::fflush(nullptr);
    std::vector<pid_t> children;
    std::string problems;
    for (int w = 0; w < std::min(workers, count); ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            Work(shared, count, play);
        }
        if (pid < 0) {
            problems += std::string("bot: worker ") + std::to_string(w) +
                        " cannot be started: " + std::strerror(errno) + "\n";
            // Workers already started go on and are still waited for below, but the call throws
            // even if they finish the plays.
            break;
        }
        children.push_back(pid);
    }
    for (const pid_t child : children) {
        int status = 0;
        if (waitpid(child, &status, 0) < 0) {
            problems +=
                "bot: lost worker " + std::to_string(child) + ": " + std::strerror(errno) + "\n";
        } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            problems += "bot: worker " + std::to_string(child) +
                        (WIFSIGNALED(status)
                             ? " was killed by signal " + std::to_string(WTERMSIG(status))
                             : " failed with status " + std::to_string(WEXITSTATUS(status))) +
                        "\n";
        }
    }
    if (!problems.empty()) {
        throw std::runtime_error(problems);
    }
    // The copy is made while the mapping still exists and after the children have ended, so no
    // slot is still being written.
    results.assign(shared.results, shared.results + count);
    return results;
}

}  // namespace cf::bot
