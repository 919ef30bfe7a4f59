#include "online/playfab_client.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "online/answer_json.h"

namespace cf::online {

using json_fields::Int;
using json_fields::Text;

namespace {

bool IsLogin(const std::string& path) {
    return path.rfind("/Client/LoginWith", 0) == 0;
}

double ParseSeconds(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    int seconds = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (ec != std::errc() || seconds < 0) {
        return -1.0;
    }
    return seconds;
}

}  // namespace

std::string PlayFabError::GenerateErrorReport() const {
    std::string report =
        path + ": " + (error.empty() ? "Error" : error) + " (" + std::to_string(errorCode);
    if (httpCode != 0) {
        report += ", HTTP " + std::to_string(httpCode);
    }
    report += ")";
    if (!errorMessage.empty()) {
        report += ": " + errorMessage;
    }
    return report;
}

bool IsRetryableErrorCode(int errorCode) {
    static constexpr int kRetryable[] = {1123, 1127, 1133, 1199, 1287, 1342};
    return std::find(std::begin(kRetryable), std::end(kRetryable), errorCode) !=
           std::end(kRetryable);
}

struct PlayFabClient::Pending {
    std::string path;
    std::string body;
    Auth auth = Auth::None;
    Success onSuccess;
    Failure onError;
    int retries = 0;
};

PlayFabClient::PlayFabClient(http::HttpClient& http, WallTimers& timers, PlayFabSettings settings)
    : http_(http), timers_(timers), settings_(std::move(settings)) {}

void PlayFabClient::ForgetAllCredentials() {
    sessionTicket_.clear();
    entityToken_.clear();
}

void PlayFabClient::Call(const std::string& path, Json body, Auth auth, Success onSuccess,
                         Failure onError) {
    if (!body.is_object()) {
        body = Json::object();
    }
    if (IsLogin(path)) {
        body["TitleId"] = settings_.titleId;
    }
    auto call = std::make_shared<Pending>();
    call->path = path;
    call->body = body.dump();
    call->auth = auth;
    call->onSuccess = std::move(onSuccess);
    call->onError = std::move(onError);
    ++underWay_;
    const bool missing = (auth == Auth::SessionTicket && sessionTicket_.empty()) ||
                         (auth == Auth::EntityToken && entityToken_.empty());
    if (missing) {
        // Answered from the next Poll, like every answer, never from inside Call.
        timers_.After(0.0, [this, call] {
            PlayFabError error;
            error.path = call->path;
            error.errorCode = PlayFabError::NotAuthenticated;
            error.error = "NotAuthenticated";
            error.errorMessage = "Must be signed in to call this method";
            Finish(call, nullptr, &error);
        });
        return;
    }
    Send(call);
}

void PlayFabClient::Send(std::shared_ptr<Pending> call) {
    http::Request request;
    request.method = http::Method::Post;
    request.url = settings_.CallUrl(call->path);
    request.body = call->body;
    request.timeoutSeconds = settings_.requestTimeoutSeconds;
    request.headers.push_back({"Content-Type", "application/json"});
    request.headers.push_back({"X-PlayFabSDK", "CrumbfoldClient-1.0"});
    if (call->auth == Auth::SessionTicket) {
        request.headers.push_back({"X-Authorization", sessionTicket_});
    } else if (call->auth == Auth::EntityToken) {
        request.headers.push_back({"X-EntityToken", entityToken_});
    }
    http_.Send(std::move(request),
               [this, alive = std::weak_ptr<char>(alive_), call](http::Response response) {
                   if (!alive.expired()) {
                       OnAnswer(call, response);
                   }
               });
}

void PlayFabClient::OnAnswer(std::shared_ptr<Pending> call, const http::Response& response) {
    PlayFabError error;
    error.path = call->path;
    error.httpCode = response.status;
    double wait = -1.0;
    if (!response.HasAnswer()) {
        error.errorCode = PlayFabError::ConnectionError;
        error.error = "ConnectionError";
        error.errorMessage = response.error;
    } else {
        const Json envelope = ParseAnswer(response.body);
        const bool isEnvelope =
            !envelope.is_discarded() && envelope.is_object() && envelope.contains("code");
        if (isEnvelope && response.status == 200 && Int(envelope, "code") == 200 &&
            !envelope.contains("errorCode")) {
            const auto data = envelope.find("data");
            const Json empty = Json::object();
            const Json& result = data != envelope.end() && data->is_object() ? *data : empty;
            if (IsLogin(call->path)) {
                sessionTicket_ = Text(result, "SessionTicket");
                const auto token = result.find("EntityToken");
                entityToken_ = token != result.end() && token->is_object()
                                   ? Text(*token, "EntityToken")
                                   : std::string{};
            }
            Finish(call, &result, nullptr);
            return;
        }
        if (isEnvelope) {
            error.errorCode = Int(envelope, "errorCode");
            error.error = Text(envelope, "error");
            error.errorMessage = Text(envelope, "errorMessage");
            if (const auto it = envelope.find("retryAfterSeconds");
                it != envelope.end() && it->is_number()) {
                wait = it->get<double>();
            }
        } else {
            error.errorCode = PlayFabError::JsonParseError;
            error.error = "JsonParseError";
            error.errorMessage = "the answer (HTTP " + std::to_string(response.status) +
                                 ") is not a PlayFab envelope";
        }
        if (const double header = ParseSeconds(response.HeaderValue("Retry-After")); header >= 0) {
            wait = header;
        }
    }
    const bool throttled = response.status == 429 || error.errorCode == PlayFabError::ThrottledCode;
    const bool gateway =
        error.errorCode == PlayFabError::JsonParseError &&
        (response.status == 502 || response.status == 503 || response.status == 504);
    const bool retry = throttled || gateway || IsRetryableErrorCode(error.errorCode);
    if (retry && call->retries < MaxRetries) {
        const double backOff = 0.5 * static_cast<double>(1 << call->retries);
        const double delay = throttled && wait >= 0 ? std::min(wait, MaxWaitSeconds) : backOff;
        ++call->retries;
        timers_.After(delay, [this, call] { Send(call); });
        return;
    }
    Finish(call, nullptr, &error);
}

void PlayFabClient::Finish(std::shared_ptr<Pending> call, const Json* data,
                           const PlayFabError* error) {
    --underWay_;
    if (data && call->onSuccess) {
        call->onSuccess(*data);
    } else if (error && call->onError) {
        call->onError(*error);
    }
}

}  // namespace cf::online
