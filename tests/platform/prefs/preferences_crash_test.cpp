/*
 * Kills a process that saves preferences in a loop and checks that the store it leaves is one
 * complete save. The test binary plays both parts: SpawnWriter starts it again with WriterVariable
 * set, and a static initializer then diverts that child into RunWriter. A byte on a pipe tells the
 * parent that the first save is done; the parent waits a random moment, kills the child and
 * reopens the file. Since a save gives one number to the whole key set, a mix of numbers would
 * reveal a torn store.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "platform/temp_dir.h"

extern char** environ;

namespace {

// With this variable set, the test binary becomes the writer child before any test runs.
constexpr const char* WriterVariable = "CRUMBFOLD_PREFS_CRASH_WRITER";
// The parent expects exactly these 40 + 20 + 20 = 80 keys after a kill, so writer and checks must
// share the counts.
constexpr int IntKeys = 40;
constexpr int FloatKeys = 20;
constexpr int StringKeys = 20;

std::string IntKey(int i) {
    return "int_" + std::to_string(i);
}
std::string FloatKey(int i) {
    return "float_" + std::to_string(i);
}
std::string StringKey(int i) {
    return "string_" + std::to_string(i);
}
// Long strings make each save big enough to be caught half-written.
std::string StringValue(int n) {
    return std::to_string(n) + std::string(400, '.');
}

// Continues from the number stored in int_0, or from 0 in a new store, so the numbers keep rising
// from round to round. It ends by being killed, or with exit code 3 when the ready byte can't be
// written.
[[noreturn]] void RunWriter(const char* file) {
    cf::prefs::Preferences store{std::filesystem::path(file)};
    const int first = store.GetInt(IntKey(0), 0) + 1;
    for (int next = first;; ++next) {
        for (int i = 0; i < IntKeys; ++i) {
            store.SetInt(IntKey(i), next);
        }
        for (int i = 0; i < FloatKeys; ++i) {
            store.SetFloat(FloatKey(i), static_cast<float>(next));
        }
        for (int i = 0; i < StringKeys; ++i) {
            store.SetString(StringKey(i), StringValue(next));
        }
        store.Flush();
        // Ready once one save is in, so every round moves the store on however loaded the
        // machine is; the kill then lands somewhere in the saves that follow.
        char ready = 'r';
        if (next == first && ::write(STDOUT_FILENO, &ready, 1) != 1) {
            std::_Exit(3);
        }
    }
}

// Dynamic initialization runs the lambda before main, so the child never reaches gtest. In the
// parent the variable is unset and this just yields false.
[[maybe_unused]] const bool writerStarted = [] {
    if (const char* file = std::getenv(WriterVariable)) {
        RunWriter(file);
    }
    return false;
}();

// Starts this binary as the writer; its stdout is the returned pipe end.
pid_t SpawnWriter(const std::filesystem::path& file, int& readyFd) {
    int pipeFds[2];
    // Close-on-exec drops both original ends in the child, while the copy that dup2 puts on stdout
    // stays open. The child's stdout is then its one link to the pipe.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe2 failed";
        return -1;
    }
    std::vector<std::string> envStrings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        envStrings.emplace_back(*entry);
    }
    envStrings.push_back(std::string(WriterVariable) + "=" + file.string());
    // These pointers refer into envStrings, so they are gathered after its last push_back; a later
    // reallocation would leave them dangling.
    std::vector<char*> env;
    for (auto& entry : envStrings) {
        env.push_back(entry.data());
    }
    env.push_back(nullptr);
    // Should the hook ever fail to take over, the child runs no tests and the pipe reads empty.
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=-*";
    char* argv[] = {program.data(), filter.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        ADD_FAILURE() << "posix_spawn failed: " << rc;
        return -1;
    }
    // The caller now owns the read end and must also reap the pid.
    readyFd = pipeFds[0];
    return pid;
}

TEST(PreferencesCrash, WriterKilledAtRandomMomentsLeavesAWholeOldOrNewStore) {
    cf::testing::TempDir dir;
    const std::filesystem::path file = dir.Path() / "prefs.json";
    cf::random::Generator delays(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    int lastSeen = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int readyFd = -1;
        pid_t pid = SpawnWriter(file, readyFd);
        ASSERT_GT(pid, 0);
        char ready = 0;
        // Blocks until the writer's first flush. SpawnWriter closed the parent's write end, so a
        // child that dies early gives 0 here instead of a hang.
        ssize_t got = ::read(readyFd, &ready, 1);
        ::close(readyFd);
        std::this_thread::sleep_for(std::chrono::microseconds(delays.Int(6000)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Checked after the kill and the waitpid, so a failure here leaves neither a running
        // writer nor a zombie.
        ASSERT_EQ(got, 1) << "the writer did not start";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself, status " << status;

        cf::log::Capture capture;
        cf::prefs::Preferences store(file);
        ASSERT_FALSE(capture.HasError()) << capture.Text();
        const int n = store.GetInt(IntKey(0), 0);
        // If the last round read 57, this writer began at 58 and flushed it before the ready byte,
        // so at least 58 must be found.
        ASSERT_GT(n, lastSeen) << "a finished save was lost";
        lastSeen = n;
        ASSERT_EQ(store.Keys().size(), static_cast<std::size_t>(IntKeys + FloatKeys + StringKeys));
        for (int i = 0; i < IntKeys; ++i) {
            ASSERT_EQ(store.GetInt(IntKey(i), -1), n) << IntKey(i);
        }
        for (int i = 0; i < FloatKeys; ++i) {
            ASSERT_EQ(store.GetFloat(FloatKey(i), -1.0f), static_cast<float>(n)) << FloatKey(i);
        }
        for (int i = 0; i < StringKeys; ++i) {
            ASSERT_EQ(store.GetString(StringKey(i)), StringValue(n)) << StringKey(i);
        }
    }
    // After the last reopening, neither a temporary file nor a damaged copy may remain.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename(), "prefs.json") << "left behind: " << entry.path();
    }
}

}  // namespace
