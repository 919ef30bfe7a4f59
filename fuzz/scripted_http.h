#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/http/http_client.h"

namespace cf::fuzz {

// The network as a script of answers, handed out in the order requests are sent. Answers are
// separated by a line "===" and start with their status: "200 {...}". A missing or zero status
// is a transport failure; once the script runs out every request fails that way, so any flow
// ends.
class ScriptedHttp final : public http::HttpClient {
public:
    explicit ScriptedHttp(std::string_view script) {
        static constexpr std::string_view kSeparator = "\n===\n";
        while (!script.empty()) {
            const std::size_t end = script.find(kSeparator);
            answers_.push_back(Answer(script.substr(0, end)));
            script = end == std::string_view::npos ? std::string_view{}
                                                   : script.substr(end + kSeparator.size());
        }
    }

    void Send(http::Request request, Handler handler) override {
        sent_.push_back(std::move(request));
        pending_.push_back(std::move(handler));
    }

    void Poll() override {
        std::deque<Handler> due;
        due.swap(pending_);
        for (Handler& handler : due) {
            if (answers_.empty()) {
                http::Response none;
                none.error = "the script has no more answers";
                handler(std::move(none));
            } else {
                http::Response next = std::move(answers_.front());
                answers_.pop_front();
                handler(std::move(next));
            }
        }
    }

    int InFlight() const override { return static_cast<int>(pending_.size()); }
    bool WaitForAnswer(std::chrono::milliseconds) override { return !pending_.empty(); }
    bool IsReachable() const override { return true; }

    bool Exhausted() const { return answers_.empty(); }
    const std::vector<http::Request>& Sent() const { return sent_; }

private:
    static http::Response Answer(std::string_view text) {
        http::Response response;
        std::size_t digits = 0;
        while (digits < text.size() && digits < 3 && text[digits] >= '0' && text[digits] <= '9') {
            response.status = response.status * 10 + (text[digits] - '0');
            ++digits;
        }
        text.remove_prefix(digits);
        if (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
        if (response.status == 0) {
            response.error = "connection refused";
        }
        if (response.status == 429) {
            response.headers.push_back({"Retry-After", "1"});
        }
        response.body = std::string(text);
        return response;
    }

    std::deque<http::Response> answers_;
    std::deque<Handler> pending_;
    std::vector<http::Request> sent_;
};

// A wall clock the harness moves, so retries and polling intervals pass without waiting.
struct ManualClock {
    std::chrono::steady_clock::time_point now{};

    void Advance(double seconds) {
        // Bounded here so a far-off wait cannot overflow the harness's own arithmetic.
        const double step = std::clamp(seconds, 0.0, 86400.0);
        now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(step));
    }
};

}  // namespace cf::fuzz
