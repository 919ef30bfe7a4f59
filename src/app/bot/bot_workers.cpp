#include "app/bot/bot_workers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace cf::bot {

std::vector<PlayResult> RunPlays(int count, int workers,
                                 const std::function<PlayResult(int)>& play) {
    std::vector<PlayResult> results(static_cast<std::size_t>(std::max(count, 0)));
    if (workers <= 1 || count <= 1) {
        for (int i = 0; i < count; ++i) {
            results[static_cast<std::size_t>(i)] = play(i);
        }
        return results;
    }
    std::atomic<int> next{0};
    std::mutex problemsMutex;
    std::string problems;
    const auto work = [&] {
        for (int i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            try {
                results[static_cast<std::size_t>(i)] = play(i);
            } catch (const std::exception& error) {
                const std::lock_guard lock(problemsMutex);
                problems += "bot: play " + std::to_string(i) + " failed: " + error.what() + "\n";
            }
        }
    };
    std::vector<std::thread> threads;
    try {
        for (int w = 0; w < std::min(workers, count); ++w) {
            threads.emplace_back(work);
        }
    } catch (const std::system_error& error) {
        // The workers already started take the remaining plays.
        const std::lock_guard lock(problemsMutex);
        if (threads.empty()) {
            problems += std::string("bot: no worker could be started: ") + error.what() + "\n";
            next = count;
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    if (!problems.empty()) {
        throw std::runtime_error(problems);
    }
    return results;
}

}  // namespace cf::bot
