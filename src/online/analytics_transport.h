#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "online/analytics_event.h"

namespace cf::online {

// What the analytics library reports of its start-up check.
struct DependencyResult {
    bool available = false;
    std::string reason;  // why not, for the log
};

// Where analytics events go: the analytics client library as the game sees it. The local
// transports keep what they are given; a network transport can take their place.
//
// Every call comes from the main thread and every answer goes back on it.
class AnalyticsTransport {
public:
    virtual ~AnalyticsTransport() = default;

    // Answers once, possibly before returning, possibly never (the library never gets ready).
    virtual void CheckDependencies(std::function<void(DependencyResult)> done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetCurrentScreen(std::string_view name) = 0;
    // Empty when recorded, else why not. Must not throw.
    virtual std::string Send(const AnalyticsEvent& event) = 0;
    // Forgets every event recorded so far.
    virtual void ResetAnalyticsData() = 0;
};

}  // namespace cf::online
