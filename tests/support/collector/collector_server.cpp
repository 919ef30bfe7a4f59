#include "support/collector/collector_server.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace cf::testing {

struct CollectorServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::deque<int> faults;  // status, or 0 for a hold
    bool released = false;
    bool stopping = false;
    std::vector<Request> requests;
};

CollectorServer::CollectorServer() : impl_(std::make_unique<Impl>()) {
    impl_->server.set_keep_alive_max_count(1);
    impl_->server.Post("/mp/collect", [this](const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(impl_->mutex);
        Request request;
        for (const auto& [key, value] : req.params) {
            request.query[key] = value;
        }
        request.body = nlohmann::json::parse(req.body, nullptr, false);
        if (request.body.is_discarded()) {
            request.body = nullptr;
        }
        impl_->requests.push_back(std::move(request));
        const std::size_t index = impl_->requests.size() - 1;
        impl_->changed.notify_all();
        int status = 204;
        if (!impl_->faults.empty()) {
            const int fault = impl_->faults.front();
            impl_->faults.pop_front();
            if (fault == 0) {
                impl_->changed.wait_for(lock, std::chrono::seconds(30),
                                        [this] { return impl_->released || impl_->stopping; });
                impl_->released = false;
            } else {
                status = fault;
            }
        }
        impl_->requests[index].status = status;
        res.status = status;
    });
}

CollectorServer::~CollectorServer() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) {
        impl_->thread.join();
    }
}

bool CollectorServer::Start() {
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0) {
        return false;
    }
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    while (!impl_->server.is_running()) {
        std::this_thread::yield();
    }
    return true;
}

std::string CollectorServer::CollectUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/mp/collect";
}

void CollectorServer::FailNext(int status, int times) {
    std::lock_guard lock(impl_->mutex);
    for (int i = 0; i < times; ++i) {
        impl_->faults.push_back(status);
    }
}

void CollectorServer::HoldNext() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.push_back(0);
}

void CollectorServer::Release() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->released = true;
    }
    impl_->changed.notify_all();
}

bool CollectorServer::WaitForRequests(std::size_t count, std::chrono::milliseconds max) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, max, [&] { return impl_->requests.size() >= count; });
}

std::vector<CollectorServer::Request> CollectorServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::vector<nlohmann::json> CollectorServer::AcceptedEvents() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<nlohmann::json> events;
    for (const Request& request : impl_->requests) {
        if (request.status >= 200 && request.status < 300 && request.body.is_object()) {
            for (const auto& event : request.body["events"]) {
                events.push_back(event);
            }
        }
    }
    return events;
}

}  // namespace cf::testing
