#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cf::testing {

// A Graph-API-compatible server on the loopback interface, speaking what the game's Facebook
// sign-in uses: Login for Devices (device/login, device/login_status), "/me" and "/me/picture"
// with redirect=false, the pictures those point at, and "/{id}/picture" (the avatar address a back
// end builds from the user id). The test plays the player's side:
// it confirms or declines a code, or lets it expire. Faults answer with the Graph error envelope.
// Thread-safe.
class FacebookServer {
public:
    struct User {
        std::string id;
        std::string name;
        std::string email;  // empty: left out of the answer, as without the permission
        std::string picturePng;
        std::string token;  // what confirming the code issues
    };

    enum class CodeState { Pending, Confirmed, Declined, Expired, SlowDown };

    struct Call {
        std::string method;
        std::string path;
        std::map<std::string, std::string> params;  // query and form fields
    };

    FacebookServer(std::string appId, std::string clientToken);
    ~FacebookServer();
    FacebookServer(const FacebookServer&) = delete;
    FacebookServer& operator=(const FacebookServer&) = delete;

    bool Start();
    std::string BaseUrl() const;

    // Answers to the next device/login: the code's life and the polling interval.
    void SetCodeTiming(int expiresIn, int interval);
    // What a poll of the latest code finds. Confirming issues a token for `user`.
    void SetLatestCode(CodeState state, const User& user = {});
    // The player's side planned ahead, for a game that runs on its own (a whole script, a
    // window): the codes issued from now on take one entry each, in order; each stays pending
    // for `pendingPolls` polls, then is `then`. Codes past the plan stay pending.
    struct CodePlan {
        int pendingPolls = 0;
        CodeState then = CodeState::Pending;
        User user;
    };
    void PlanCodes(std::vector<CodePlan> plan);
    // The address the codes tell the player to visit; by default Facebook's own. The server
    // serves a page there too: posting a shown `user_code` to it confirms that code for
    // `visitor`, as a player entering the code in a browser would.
    void SetVerificationPage(std::string address, const User& visitor);
    // Polls of the latest code so far.
    int LatestCodePolls() const;
    std::string LatestUserCode() const;
    int CodesIssued() const;

    // The next `times` requests to `path` ("/me") answer with this Graph error.
    void FailNext(const std::string& path, int httpStatus, int code, int subcode,
                  std::string type = "OAuthException", int times = 1);
    // The next request to `path` meets a 503 with a plain-text body (no envelope): a server's bad
    // moment.
    void UnavailableNext(const std::string& path);

    std::vector<Call> Calls() const;
    int CountCalls(const std::string& path) const;
    // Every token issued, for checking none leaks.
    std::vector<std::string> Tokens() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cf::testing
