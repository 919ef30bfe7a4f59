#include "support/playfab/playfab_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

#include "support/playfab/playfab_state.h"

namespace cf::testing {

namespace {

using Json = PlayFabServer::Json;

Json Envelope(Json data) {
    return Json{{"code", 200}, {"status", "OK"}, {"data", std::move(data)}};
}

std::string StatusText(int status) {
    switch (status) {
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 404:
            return "NotFound";
        case 429:
            return "TooManyRequests";
        case 500:
            return "InternalServerError";
        case 503:
            return "ServiceUnavailable";
        default:
            return "Error";
    }
}

void SendError(httplib::Response& res, int status, int errorCode, const std::string& error,
               const std::string& message, int retryAfter = -1) {
    Json body{{"code", status},
              {"status", StatusText(status)},
              {"error", error},
              {"errorCode", errorCode},
              {"errorMessage", message}};
    if (retryAfter >= 0) {
        body["retryAfterSeconds"] = retryAfter;
        res.set_header("Retry-After", std::to_string(retryAfter));
    }
    res.status = status;
    res.set_content(body.dump(), "application/json; charset=utf-8");
}

}  // namespace

PlayFabServer::Fault PlayFabServer::ErrorFault(int httpStatus, int errorCode, std::string error) {
    Fault fault;
    fault.kind = FaultKind::Error;
    fault.httpStatus = httpStatus;
    fault.errorCode = errorCode;
    fault.error = std::move(error);
    return fault;
}

PlayFabServer::Fault PlayFabServer::ThrottleFault(int retryAfterSeconds) {
    Fault fault = ErrorFault(429, 1199, "APIClientRequestRateLimitExceeded");
    fault.retryAfterSeconds = retryAfterSeconds;
    return fault;
}

PlayFabServer::Fault PlayFabServer::SlowFault(double seconds) {
    Fault fault;
    fault.kind = FaultKind::Slow;
    fault.delaySeconds = seconds;
    return fault;
}

struct PlayFabServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopRequested = false;
    PlayFabState state;  // guarded by mutex
    std::map<std::string, std::deque<Fault>> faults;
    std::map<std::string, double> delays;
    std::vector<Call> calls;
    std::map<std::string, std::pair<std::string, std::string>> images;  // path -> bytes, type

    // Waits on the stop signal so that stopping the server never waits out a slow answer.
    void Pause(double seconds) {
        std::unique_lock lock(mutex);
        stopping.wait_for(lock, std::chrono::duration<double>(seconds),
                          [this] { return stopRequested; });
    }

    void HandleApi(const httplib::Request& req, httplib::Response& res, const std::string& base) {
        const std::string& path = req.path;
        Call call;
        call.method = req.method;
        call.path = path;
        call.contentType = req.get_header_value("Content-Type");
        call.body = Json::parse(req.body, nullptr, false);
        if (call.body.is_discarded()) {
            call.body = nullptr;
        }
        const std::string ticket = req.get_header_value("X-Authorization");
        const std::string entityToken = req.get_header_value("X-EntityToken");
        call.hadSessionTicket = !ticket.empty();
        call.hadEntityToken = !entityToken.empty();
        std::optional<Fault> fault;
        double delay = 0.0;
        {
            std::lock_guard lock(mutex);
            calls.push_back(call);
            auto queued = faults.find(path);
            if (queued != faults.end() && !queued->second.empty()) {
                fault = queued->second.front();
                queued->second.pop_front();
            }
            if (const auto it = delays.find(path); it != delays.end()) {
                delay = it->second;
            }
        }
        if (delay > 0.0) {
            Pause(delay);
        }
        if (fault) {
            switch (fault->kind) {
                case FaultKind::Error:
                    SendError(res, fault->httpStatus, fault->errorCode, fault->error,
                              "injected fault", fault->retryAfterSeconds);
                    return;
                case FaultKind::MalformedJson:
                    res.status = 200;
                    res.set_content("{\"code\":200,\"data\":{", "application/json");
                    return;
                case FaultKind::Drop:
                    res.status = 200;
                    res.set_content_provider(
                        1024, "application/json",
                        [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
                    return;
                case FaultKind::Slow:
                    Pause(fault->delaySeconds);
                    break;
            }
        }
        if (call.contentType.rfind("application/json", 0) != 0) {
            SendError(res, 400, 1144, "InvalidContentType",
                      "Content-Type must be application/json");
            return;
        }
        if (call.body.is_null() || !call.body.is_object()) {
            SendError(res, 400, 1200, "InvalidJSONContent", "the body is not a JSON object");
            return;
        }
        std::lock_guard lock(mutex);
        PlayFabState::Answer answer;
        const bool isLogin = path.rfind("/Client/LoginWith", 0) == 0;
        if (path.rfind("/Client/", 0) == 0 && !isLogin) {
            const std::string caller = state.PlayerOfTicket(ticket);
            if (caller.empty()) {
                SendError(res, 401, 1074, "NotAuthenticated",
                          "This API method does not allow anonymous callers.");
                return;
            }
            answer = state.Client(path, call.body, caller, base);
        } else if (path.rfind("/File/", 0) == 0) {
            const std::string caller = state.PlayerOfEntityToken(entityToken);
            if (caller.empty()) {
                SendError(res, 401, 1074, "NotAuthenticated", "X-EntityToken missing or invalid");
                return;
            }
            answer = state.File(path, call.body, caller, base);
        } else if (isLogin) {
            answer = state.Login(path, call.body);
        } else {
            answer.errorCode = 1131;
        }
        if (answer.errorCode != 0) {
            SendError(res, answer.httpStatus, answer.errorCode, answer.error, answer.message);
            return;
        }
        res.status = 200;
        res.set_content(Envelope(std::move(answer.data)).dump(), "application/json; charset=utf-8");
    }
};

PlayFabServer::PlayFabServer(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->state.acceptAnyDevice = options.acceptAnyDevice;
}

PlayFabServer::~PlayFabServer() {
    Stop();
}

std::string PlayFabServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

bool PlayFabServer::Start(int port) {
    Impl& impl = *impl_;
    impl.server.Post(R"(/(Client|File)/\w+)",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         impl_->HandleApi(req, res, BaseUrl());
                     });
    impl.server.Put(R"(/upload/([\w-]+)/([\w().-]+))", [this](const httplib::Request& req,
                                                              httplib::Response& res) {
        std::lock_guard lock(impl_->mutex);
        impl_->calls.push_back(
            {"PUT", req.path, nullptr, false, false, req.get_header_value("Content-Type")});
        const bool stored = impl_->state.StoreUpload(req.matches[1], req.matches[2], req.body);
        res.status = stored ? 201 : 404;
    });
    impl.server.Get(R"(/files/([\w-]+)/([\w().-]+))", [this](const httplib::Request& req,
                                                             httplib::Response& res) {
        std::lock_guard lock(impl_->mutex);
        impl_->calls.push_back({"GET", req.path, nullptr, false, false, {}});
        const auto content = impl_->state.LiveFileOfEntity(req.matches[1], req.matches[2]);
        if (!content) {
            res.status = 404;
            return;
        }
        res.set_content(*content, "application/octet-stream");
    });
    impl.server.Get(
        R"(/(avatars|graph)/.+)", [this](const httplib::Request& req, httplib::Response& res) {
            double delay = 0.0;
            std::optional<std::pair<std::string, std::string>> image;
            {
                std::lock_guard lock(impl_->mutex);
                impl_->calls.push_back({"GET", req.path, nullptr, false, false, {}});
                if (const auto it = impl_->images.find(req.path); it != impl_->images.end()) {
                    image = it->second;
                }
                if (const auto it = impl_->delays.find(req.path); it != impl_->delays.end()) {
                    delay = it->second;
                }
            }
            if (delay > 0.0) {
                impl_->Pause(delay);
            }
            if (!image) {
                res.status = 404;
                return;
            }
            res.set_content(image->first, image->second.c_str());
        });
    port_ = port == 0 ? impl.server.bind_to_any_port("127.0.0.1")
                      : (impl.server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) {
        port_ = 0;
        return false;
    }
    impl.thread = std::thread([&impl] { impl.server.listen_after_bind(); });
    while (!impl.server.is_running()) {
        std::this_thread::yield();
    }
    return true;
}

void PlayFabServer::Stop() {
    if (!impl_->thread.joinable()) {
        return;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopRequested = true;
    }
    impl_->stopping.notify_all();
    impl_->server.stop();
    impl_->thread.join();
}

std::string PlayFabServer::AddPlayer(Player player) {
    std::lock_guard lock(impl_->mutex);
    return impl_->state.AddPlayer(std::move(player));
}

void PlayFabServer::LinkDevice(const std::string& deviceId, const std::string& playFabId) {
    std::lock_guard lock(impl_->mutex);
    impl_->state.devices[deviceId] = playFabId;
}

void PlayFabServer::AddFacebookToken(const std::string& token, const std::string& facebookId,
                                     const std::string& fullName) {
    std::lock_guard lock(impl_->mutex);
    impl_->state.facebookTokens[token] = {facebookId, fullName};
}

void PlayFabServer::SetStatistic(const std::string& playFabId, const std::string& name,
                                 std::int32_t value) {
    std::lock_guard lock(impl_->mutex);
    if (auto* record = impl_->state.Find(playFabId)) {
        record->player.statistics[name] = value;
    }
}

void PlayFabServer::PutFile(const std::string& playFabId, const std::string& fileName,
                            std::string content) {
    std::lock_guard lock(impl_->mutex);
    if (auto* record = impl_->state.Find(playFabId)) {
        record->files.push_back({fileName, std::move(content)});
    }
}

void PlayFabServer::MarkUploadPending(const std::string& playFabId, const std::string& fileName) {
    std::lock_guard lock(impl_->mutex);
    if (auto* record = impl_->state.Find(playFabId)) {
        record->pending[fileName] = std::nullopt;
    }
}

void PlayFabServer::ServeImage(const std::string& path, std::string bytes,
                               std::string contentType) {
    std::lock_guard lock(impl_->mutex);
    impl_->images[path] = {std::move(bytes), std::move(contentType)};
}

void PlayFabServer::FailNext(const std::string& path, Fault fault, int times) {
    std::lock_guard lock(impl_->mutex);
    for (int i = 0; i < times; ++i) {
        impl_->faults[path].push_back(fault);
    }
}

void PlayFabServer::SetDelay(const std::string& path, double seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->delays[path] = seconds;
}

std::vector<PlayFabServer::Call> PlayFabServer::Calls() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->calls;
}

int PlayFabServer::CountCalls(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<int>(std::count_if(impl_->calls.begin(), impl_->calls.end(),
                                          [&](const Call& call) { return call.path == path; }));
}

std::optional<PlayFabServer::Player> PlayFabServer::FindPlayer(const std::string& playFabId) const {
    std::lock_guard lock(impl_->mutex);
    const auto* record = impl_->state.Find(playFabId);
    return record ? std::optional<Player>(record->player) : std::nullopt;
}

std::optional<std::string> PlayFabServer::LiveFile(const std::string& playFabId,
                                                   const std::string& fileName) const {
    std::lock_guard lock(impl_->mutex);
    const auto* record = impl_->state.Find(playFabId);
    if (!record) {
        return std::nullopt;
    }
    for (const auto& file : record->files) {
        if (file.first == fileName) {
            return file.second;
        }
    }
    return std::nullopt;
}

std::string PlayFabServer::DeviceOwner(const std::string& deviceId) const {
    std::lock_guard lock(impl_->mutex);
    const auto it = impl_->state.devices.find(deviceId);
    return it == impl_->state.devices.end() ? std::string{} : it->second;
}

}  // namespace cf::testing
