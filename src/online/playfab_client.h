#pragma once

#include <functional>
#include <memory>
#include <string>

#include "online/json_fields.h"
#include "online/playfab_settings.h"
#include "online/wall_timers.h"
#include "platform/http/http_client.h"

namespace cf::online {

// A failed call as the game sees it: the server's error wrapper, or a code of the client's own
// when no usable answer came.
struct PlayFabError {
    static constexpr int ConnectionError = 2;  // no answer: refused, dropped, timed out
    static constexpr int JsonParseError = 3;   // an answer that is not the envelope
    static constexpr int NotAuthenticated = 1074;
    static constexpr int ThrottledCode = 1199;
    static constexpr int EntityFileOperationPending = 1350;

    std::string path;   // "/Client/GetLeaderboard"
    int httpCode = 0;   // 0: no answer
    int errorCode = 0;  // PlayFab's errorCode
    std::string error;  // its name, "AccountNotFound"
    std::string errorMessage;

    // One line for the log: "/Client/GetAccountInfo: AccountNotFound (1001, HTTP 400): User not
    // found". Never holds a credential.
    std::string GenerateErrorReport() const;
};

// The codes worth another try after a pause (the others are final).
bool IsRetryableErrorCode(int errorCode);

// The client library's part: the envelope, the credentials of the sign-in, and the retries of
// throttled or briefly failing calls. Session tickets and entity tokens stay in here: they go into
// request headers and nowhere else (no log line, no error report).
//
// Retries: a 429 waits for its Retry-After (header, else retryAfterSeconds, at most MaxWait
// seconds); the retryable codes and HTTP 502/503/504 without an envelope wait 0.5 s, 1 s, 2 s.
// After MaxRetries retries the error goes to the caller. Other errors go to it at once.
class PlayFabClient {
public:
    enum class Auth { None, SessionTicket, EntityToken };
    using Success = std::function<void(const Json& data)>;
    using Failure = std::function<void(const PlayFabError& error)>;

    static constexpr int MaxRetries = 3;
    static constexpr double MaxWaitSeconds = 60.0;

    PlayFabClient(http::HttpClient& http, WallTimers& timers, PlayFabSettings settings);

    // POSTs `body` to the path; the login calls get the title id added. A call that needs a
    // credential the client does not hold fails with NotAuthenticated without being sent. The
    // login calls' results set the credentials.
    void Call(const std::string& path, Json body, Auth auth, Success onSuccess, Failure onError);

    bool IsClientLoggedIn() const { return !sessionTicket_.empty(); }
    void ForgetAllCredentials();

    const PlayFabSettings& Settings() const { return settings_; }
    // Calls sent or waiting to be retried whose handler has not run.
    int CallsUnderWay() const { return underWay_; }

private:
    struct Pending;
    void Send(std::shared_ptr<Pending> call);
    void OnAnswer(std::shared_ptr<Pending> call, const http::Response& response);
    void Finish(std::shared_ptr<Pending> call, const Json* data, const PlayFabError* error);

    http::HttpClient& http_;
    WallTimers& timers_;
    // Answers that come after the client is gone find this expired and are dropped.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    PlayFabSettings settings_;
    std::string sessionTicket_;
    std::string entityToken_;
    int underWay_ = 0;
};

}  // namespace cf::online
