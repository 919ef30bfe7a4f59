#pragma once

#include <optional>
#include <string>
#include <vector>

#include "online/analytics_transport.h"

namespace cf::online {

// Keeps the events in memory: for the simulator, which reports the events sent since its
// previous dump, and for tests. The manager owns it; keep a pointer to read it.
class MemoryAnalyticsTransport final : public AnalyticsTransport {
public:
    // `answer` is what the start-up check reports at once; nothing holds the check until
    // AnswerDependencyCheck (a library that is slow, or never gets ready).
    explicit MemoryAnalyticsTransport(std::optional<DependencyResult> answer = DependencyResult{
                                          true, {}});

    void CheckDependencies(std::function<void(DependencyResult)> done) override;
    void SetCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
    void SetCurrentScreen(std::string_view name) override { currentScreen_ = name; }
    std::string Send(const AnalyticsEvent& event) override;
    void ResetAnalyticsData() override;

    // Answers a held check; does nothing when none is held.
    void AnswerDependencyCheck(DependencyResult result);

    // The events sent since the previous call, oldest first.
    std::vector<AnalyticsEvent> TakeSent();
    const std::vector<AnalyticsEvent>& Sent() const { return sent_; }
    bool CollectionEnabled() const { return collectionEnabled_; }
    const std::string& CurrentScreen() const { return currentScreen_; }

private:
    std::optional<DependencyResult> answer_;
    std::function<void(DependencyResult)> heldCheck_;
    std::vector<AnalyticsEvent> sent_;
    std::string currentScreen_;
    bool collectionEnabled_ = false;
};

}  // namespace cf::online
