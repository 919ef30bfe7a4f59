#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cf::testing {

// A Measurement Protocol collector on the loopback interface ("/mp/collect"): keeps every request
// and answers 204, or meets queued faults (an error status, a request held until released: a slow
// collector). Thread-safe.
class CollectorServer {
public:
    struct Request {
        std::map<std::string, std::string> query;
        nlohmann::json body;  // null when not JSON
        int status = 0;       // what it was answered with; 0 while held
    };

    CollectorServer();
    ~CollectorServer();
    CollectorServer(const CollectorServer&) = delete;
    CollectorServer& operator=(const CollectorServer&) = delete;

    bool Start();
    std::string CollectUrl() const;

    // The next `times` requests answer with `status`.
    void FailNext(int status, int times = 1);
    // The next request waits for Release (or the server's end) before its 204.
    void HoldNext();
    void Release();

    // Blocks until `count` requests have come in, at most `max`; true when they have.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds max) const;
    std::vector<Request> Requests() const;
    // The events of the requests answered with a 2xx, in arrival order.
    std::vector<nlohmann::json> AcceptedEvents() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cf::testing
