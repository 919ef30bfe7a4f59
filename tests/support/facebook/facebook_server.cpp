#include "support/facebook/facebook_server.h"

#include <httplib.h>

#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

namespace cf::testing {
namespace {

using Json = nlohmann::json;

Json GraphError(int code, int subcode, const std::string& type, const std::string& message) {
    Json error{{"message", message}, {"type", type}, {"code", code}, {"fbtrace_id", "Atrace"}};
    if (subcode != 0) {
        error["error_subcode"] = subcode;
    }
    return Json{{"error", error}};
}

}  // namespace

struct FacebookServer::Impl {
    struct Fault {
        int status = 400;
        int code = 0;
        int subcode = 0;
        std::string type;
        bool unavailable = false;
    };
    struct Code {
        std::string deviceCode;
        std::string userCode;
        CodeState state = CodeState::Pending;
        User user;
        int polls = 0;
        std::optional<CodePlan> plan;
    };

    std::string appId;
    std::string clientToken;
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    int expiresIn = 420;
    int interval = 5;
    std::vector<Code> codes;
    std::deque<CodePlan> plans;
    std::string verificationUri = "https://www.facebook.com/device";
    User visitor;
    std::map<std::string, User> tokens;  // token -> user
    std::map<std::string, std::vector<Fault>> faults;
    std::vector<Call> calls;

    // Records the call; true when a fault answered it.
    bool Enter(const httplib::Request& req, httplib::Response& res) {
        Call call{req.method, req.path, {}};
        for (const auto& [key, value] : req.params) {
            call.params[key] = value;
        }
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
        auto it = faults.find(req.path);
        if (it == faults.end() || it->second.empty()) {
            return false;
        }
        const Fault fault = it->second.front();
        it->second.erase(it->second.begin());
        if (fault.unavailable) {
            res.status = 503;
            res.set_content("Service Unavailable", "text/plain");
            return true;
        }
        res.status = fault.status;
        res.set_content(GraphError(fault.code, fault.subcode, fault.type, "injected fault").dump(),
                        "application/json");
        return true;
    }

    bool AppTokenOk(const httplib::Request& req, httplib::Response& res) const {
        if (req.get_param_value("access_token") == appId + "|" + clientToken) {
            return true;
        }
        res.status = 400;
        res.set_content(GraphError(190, 0, "OAuthException", "Invalid OAuth access token").dump(),
                        "application/json");
        return false;
    }

    const User* UserOf(const httplib::Request& req, httplib::Response& res) const {
        const auto it = tokens.find(req.get_param_value("access_token"));
        if (it != tokens.end()) {
            return &it->second;
        }
        res.status = 400;
        res.set_content(
            GraphError(190, 467, "OAuthException", "Error validating access token").dump(),
            "application/json");
        return nullptr;
    }

    void Routes() {
        server.Post("/device/login", [this](const httplib::Request& req, httplib::Response& res) {
            if (Enter(req, res) || !AppTokenOk(req, res)) {
                return;
            }
            std::lock_guard lock(mutex);
            const int n = static_cast<int>(codes.size()) + 1;
            Code code;
            code.deviceCode = "device-code-" + std::to_string(n);
            code.userCode = "ABCD-" + std::to_string(1000 + n);
            if (!plans.empty()) {
                code.plan = plans.front();
                plans.pop_front();
            }
            codes.push_back(code);
            res.set_content(Json{{"code", code.deviceCode},
                                 {"user_code", code.userCode},
                                 {"verification_uri", verificationUri},
                                 {"expires_in", expiresIn},
                                 {"interval", interval}}
                                .dump(),
                            "application/json");
        });
        server.Post("/device/login_status",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        if (Enter(req, res) || !AppTokenOk(req, res)) {
                            return;
                        }
                        std::lock_guard lock(mutex);
                        const std::string wanted = req.get_param_value("code");
                        for (Code& code : codes) {
                            if (code.deviceCode == wanted) {
                                if (code.plan && code.polls >= code.plan->pendingPolls) {
                                    code.state = code.plan->then;
                                    code.user = code.plan->user;
                                    code.plan.reset();
                                }
                                ++code.polls;
                                Answer(code, res);
                                return;
                            }
                        }
                        res.status = 400;
                        res.set_content(GraphError(100, 0, "OAuthException", "unknown code").dump(),
                                        "application/json");
                    });
        server.Get("/me", [this](const httplib::Request& req, httplib::Response& res) {
            if (Enter(req, res)) {
                return;
            }
            std::lock_guard lock(mutex);
            const User* user = UserOf(req, res);
            if (!user) {
                return;
            }
            Json body{{"id", user->id}, {"name", user->name}};
            if (!user->email.empty()) {
                body["email"] = user->email;
            }
            res.set_content(body.dump(), "application/json");
        });
        server.Get("/me/picture", [this](const httplib::Request& req, httplib::Response& res) {
            if (Enter(req, res)) {
                return;
            }
            std::lock_guard lock(mutex);
            const User* user = UserOf(req, res);
            if (!user) {
                return;
            }
            if (req.get_param_value("redirect") != "false") {
                res.status = 302;
                res.set_header("Location", "https://example.invalid/picture.png");
                return;
            }
            res.set_content(Json{{"data",
                                  {{"height", 180},
                                   {"width", 180},
                                   {"is_silhouette", false},
                                   {"url", "http://127.0.0.1:" + std::to_string(port) +
                                               "/pictures/" + user->id + ".png"}}}}
                                .dump(),
                            "application/json");
        });
        // What a player's browser does at the verification address.
        server.Get("/device", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                "<!doctype html><title>Connect a device</title><form method=post>"
                "<label>Code <input name=user_code></label> <button>Continue</button></form>",
                "text/html");
        });
        server.Post("/device", [this](const httplib::Request& req, httplib::Response& res) {
            if (Enter(req, res)) {
                return;
            }
            std::lock_guard lock(mutex);
            const std::string entered = req.get_param_value("user_code");
            for (Code& code : codes) {
                if (code.userCode == entered && code.state == CodeState::Pending) {
                    code.state = CodeState::Confirmed;
                    code.user = visitor;
                    code.plan.reset();
                    res.set_content("Connected: return to the game.", "text/plain");
                    return;
                }
            }
            res.status = 404;
            res.set_content("No such code waiting: " + entered, "text/plain");
        });
        server.Get(R"(/(\d+)/picture)",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       if (Enter(req, res)) {
                           return;
                       }
                       std::lock_guard lock(mutex);
                       const std::string id = req.matches[1].str();
                       if (visitor.id == id && !visitor.picturePng.empty()) {
                           res.set_content(visitor.picturePng, "image/png");
                           return;
                       }
                       for (const auto& [token, user] : tokens) {
                           if (user.id == id) {
                               res.set_content(user.picturePng, "image/png");
                               return;
                           }
                       }
                       res.status = 404;
                   });
        server.Get(R"(/pictures/(\w+)\.png)",
                   [this](const httplib::Request& req, httplib::Response& res) {
                       if (Enter(req, res)) {
                           return;
                       }
                       std::lock_guard lock(mutex);
                       for (const auto& [token, user] : tokens) {
                           if (user.id == req.matches[1].str()) {
                               res.set_content(user.picturePng, "image/png");
                               return;
                           }
                       }
                       res.status = 404;
                   });
    }

    void Answer(Code& code, httplib::Response& res) {
        switch (code.state) {
            case CodeState::Pending:
                res.status = 400;
                res.set_content(
                    GraphError(31, 1349174, "OAuthException", "authorization pending").dump(),
                    "application/json");
                return;
            case CodeState::SlowDown:
                code.state = CodeState::Pending;
                res.status = 400;
                res.set_content(GraphError(17, 1349172, "OAuthException", "slow down").dump(),
                                "application/json");
                return;
            case CodeState::Expired:
                res.status = 400;
                res.set_content(GraphError(463, 1349152, "OAuthException", "code expired").dump(),
                                "application/json");
                return;
            case CodeState::Declined:
                res.status = 400;
                res.set_content(GraphError(0, 1349173, "OAuthException", "declined").dump(),
                                "application/json");
                return;
            case CodeState::Confirmed: {
                tokens[code.user.token] = code.user;
                res.set_content(
                    Json{{"access_token", code.user.token}, {"expires_in", 5183944}}.dump(),
                    "application/json");
                return;
            }
        }
    }
};

FacebookServer::FacebookServer(std::string appId, std::string clientToken)
    : impl_(std::make_unique<Impl>()) {
    impl_->appId = std::move(appId);
    impl_->clientToken = std::move(clientToken);
    // One request per connection: a client that outlives the server never holds a worker in a
    // keep-alive wait when the server stops.
    impl_->server.set_keep_alive_max_count(1);
    impl_->Routes();
}

FacebookServer::~FacebookServer() {
    impl_->server.stop();
    if (impl_->thread.joinable()) {
        impl_->thread.join();
    }
}

bool FacebookServer::Start() {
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

std::string FacebookServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + "/";
}

void FacebookServer::SetCodeTiming(int expiresIn, int interval) {
    std::lock_guard lock(impl_->mutex);
    impl_->expiresIn = expiresIn;
    impl_->interval = interval;
}

void FacebookServer::SetLatestCode(CodeState state, const User& user) {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->codes.empty()) {
        impl_->codes.back().state = state;
        impl_->codes.back().user = user;
    }
}

std::string FacebookServer::LatestUserCode() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->codes.empty() ? std::string{} : impl_->codes.back().userCode;
}

void FacebookServer::PlanCodes(std::vector<CodePlan> plan) {
    std::lock_guard lock(impl_->mutex);
    impl_->plans.assign(plan.begin(), plan.end());
}

void FacebookServer::SetVerificationPage(std::string address, const User& visitor) {
    std::lock_guard lock(impl_->mutex);
    impl_->verificationUri = std::move(address);
    impl_->visitor = visitor;
}

int FacebookServer::LatestCodePolls() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->codes.empty() ? 0 : impl_->codes.back().polls;
}

int FacebookServer::CodesIssued() const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<int>(impl_->codes.size());
}

void FacebookServer::FailNext(const std::string& path, int httpStatus, int code, int subcode,
                              std::string type, int times) {
    std::lock_guard lock(impl_->mutex);
    for (int i = 0; i < times; ++i) {
        impl_->faults[path].push_back({httpStatus, code, subcode, type, false});
    }
}

void FacebookServer::UnavailableNext(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults[path].push_back({500, 0, 0, {}, true});
}

std::vector<FacebookServer::Call> FacebookServer::Calls() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->calls;
}

int FacebookServer::CountCalls(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    int n = 0;
    for (const Call& call : impl_->calls) {
        n += call.path == path ? 1 : 0;
    }
    return n;
}

std::vector<std::string> FacebookServer::Tokens() const {
    std::lock_guard lock(impl_->mutex);
    std::vector<std::string> out;
    for (const auto& [token, user] : impl_->tokens) {
        out.push_back(token);
    }
    return out;
}

}  // namespace cf::testing
