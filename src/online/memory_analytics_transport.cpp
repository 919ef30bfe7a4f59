/*
 * Stores sent events in a vector and answers the dependency check either at once or when told to.
 */
#include "online/memory_analytics_transport.h"

#include <utility>

namespace cf::online {

MemoryAnalyticsTransport::MemoryAnalyticsTransport(std::optional<DependencyResult> answer)
    : answer_(std::move(answer)) {}

void MemoryAnalyticsTransport::CheckDependencies(std::function<void(DependencyResult)> done) {
    if (answer_) {
        done(*answer_);
    } else {
        // Only one check is held, so a second one replaces the first.
        heldCheck_ = std::move(done);
    }
}

void MemoryAnalyticsTransport::AnswerDependencyCheck(DependencyResult result) {
    // Emptying the slot before the call means a held callback runs once and may itself start a new
    // check.
    if (auto done = std::exchange(heldCheck_, nullptr)) {
        done(std::move(result));
    }
}

std::string MemoryAnalyticsTransport::Send(const AnalyticsEvent& event) {
    sent_.push_back(event);
    return {};
}

void MemoryAnalyticsTransport::ResetAnalyticsData() {
    sent_.clear();
}

std::vector<AnalyticsEvent> MemoryAnalyticsTransport::TakeSent() {
    return std::exchange(sent_, {});
}

}  // namespace cf::online
