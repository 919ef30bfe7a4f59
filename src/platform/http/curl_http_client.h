#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/http/http_client.h"

namespace cf::http {

struct CurlOptions {
    // Longest answer body kept; a larger one ends the request with an error.
    long long maxBodyBytes = 16LL * 1024 * 1024;
    // Loaded with the first request, not at start-up; the package depends on it. When it cannot
    // be loaded, that is logged once and every request ends with an error.
    std::string library = "libcurl.so.4";
};

// The transport over libcurl: one worker thread drives every transfer through curl's multi
// interface. TLS peers and host names are always verified; nothing turns that off. A GET follows
// up to 5 redirects, to https addresses only; other methods follow none. Requests still running
// when the client is destroyed are abandoned and their handlers never run.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(CurlOptions options = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Send(Request request, Handler handler) override;
    void Poll() override;
    int InFlight() const override;
    bool WaitForAnswer(std::chrono::milliseconds max) override;
    bool IsReachable() const override { return reachable_; }

    // The desktop has no reachability service: it counts as connected unless told otherwise
    // (tests, a developer switch).
    void SetReachable(bool reachable) { reachable_ = reachable; }

private:
    // Loads the library and starts the worker on first use; false when there is no transport.
    bool Start();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::atomic<bool> reachable_{true};
};

}  // namespace cf::http
