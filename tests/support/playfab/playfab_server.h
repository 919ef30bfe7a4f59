#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace cf::testing {

// A PlayFab-compatible server on the loopback interface, speaking the part of the client and
// entity-file API the game uses: the envelope, the X-Authorization / X-EntityToken checks, device
// and Facebook sign-in, account info, profile updates, leaderboards, statistics and entity files
// with loopback upload and download URLs. Faults can be queued per path. Thread-safe: the test
// thread sets it up and reads what came in while the server's threads answer.
class PlayFabServer {
public:
    using Json = nlohmann::ordered_json;

    struct Options {
        // Unknown device ids sign in to a new account as if CreateAccount were true (for people
        // trying the game against it), instead of failing with AccountNotFound.
        bool acceptAnyDevice = false;
    };

    enum class FaultKind {
        Error,          // the error envelope with httpStatus, errorCode, error
        MalformedJson,  // 200 with a body that is not JSON
        Drop,           // headers, then the connection closes mid-body
        Slow,           // the normal answer after delaySeconds
    };
    struct Fault {
        FaultKind kind = FaultKind::Error;
        int httpStatus = 400;
        int errorCode = 0;
        std::string error;
        int retryAfterSeconds = -1;  // >= 0: Retry-After header and retryAfterSeconds field
        double delaySeconds = 0.0;
    };
    static Fault ErrorFault(int httpStatus, int errorCode, std::string error);
    static Fault ThrottleFault(int retryAfterSeconds);
    static Fault SlowFault(double seconds);

    struct Player {
        std::string playFabId;  // filled in by AddPlayer
        std::string displayName;
        std::string avatarUrl;
        std::string facebookId;  // empty: not linked
        std::string facebookName;
        std::map<std::string, std::int32_t> statistics;
    };

    // Every request that reached a route, in arrival order.
    struct Call {
        std::string method;
        std::string path;
        Json body;  // null when the body is not JSON
        bool hadSessionTicket = false;
        bool hadEntityToken = false;
        std::string contentType;
    };

    explicit PlayFabServer(Options options);
    PlayFabServer() : PlayFabServer(Options{}) {}
    ~PlayFabServer();
    PlayFabServer(const PlayFabServer&) = delete;
    PlayFabServer& operator=(const PlayFabServer&) = delete;

    // Binds 127.0.0.1 on `port` (0: any free port) and serves on a thread. False when it cannot.
    bool Start(int port = 0);
    void Stop();
    int Port() const { return port_; }
    std::string BaseUrl() const;

    std::string AddPlayer(Player player);
    void LinkDevice(const std::string& deviceId, const std::string& playFabId);
    // A Facebook access token the server accepts, for that Facebook user.
    void AddFacebookToken(const std::string& token, const std::string& facebookId,
                          const std::string& fullName);
    void SetStatistic(const std::string& playFabId, const std::string& name, std::int32_t value);
    void PutFile(const std::string& playFabId, const std::string& fileName, std::string content);
    // An upload of the file initiated earlier and never finished.
    void MarkUploadPending(const std::string& playFabId, const std::string& fileName);
    // Served at BaseUrl() + path, e.g. "/avatars/1.png".
    void ServeImage(const std::string& path, std::string bytes, std::string contentType);

    // The next `times` requests to `path` ("/Client/GetLeaderboard") meet the fault.
    void FailNext(const std::string& path, Fault fault, int times = 1);
    // Every request to `path` waits this long before its answer (0 ends it).
    void SetDelay(const std::string& path, double seconds);

    std::vector<Call> Calls() const;
    int CountCalls(const std::string& path) const;
    std::optional<Player> FindPlayer(const std::string& playFabId) const;
    std::optional<std::string> LiveFile(const std::string& playFabId,
                                        const std::string& fileName) const;
    // The player a device id is linked to; empty when none.
    std::string DeviceOwner(const std::string& deviceId) const;

private:
    struct State;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

// Small pictures for avatars, encoded the way a server would send them.
std::string EncodePng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);
std::string EncodeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace cf::testing
