#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/playfab/playfab_server.h"

namespace cf::testing {

// The accounts and files of the local PlayFab server and the answers of its calls. Not
// thread-safe: the server holds its lock around every use.
struct PlayFabState {
    using Json = PlayFabServer::Json;
    using Player = PlayFabServer::Player;

    struct Record {
        Player player;
        std::string entityId;
        std::string username;
        std::vector<std::pair<std::string, std::string>> files;     // live, in upload order
        std::map<std::string, std::optional<std::string>> pending;  // initiated uploads
        int profileVersion = 0;
    };

    // The result of a call: data, or an error (errorCode != 0).
    struct Answer {
        Json data = Json::object();
        int httpStatus = 400;
        int errorCode = 0;
        std::string error;
        std::string message;
    };

    bool acceptAnyDevice = false;
    std::vector<Record> records;
    std::map<std::string, std::string> devices;                                 // id -> player
    std::map<std::string, std::pair<std::string, std::string>> facebookTokens;  // -> id, name
    std::map<std::string, std::string> tickets;                                 // -> player
    std::map<std::string, std::string> entityTokens;                            // -> player
    int nextId = 1;

    std::string AddPlayer(Player player);
    Record* Find(const std::string& playFabId);
    const Record* Find(const std::string& playFabId) const;
    Record* FindByEntity(const std::string& entityId);
    std::string PlayerOfTicket(const std::string& ticket) const;
    std::string PlayerOfEntityToken(const std::string& token) const;

    Answer Login(const std::string& path, const Json& body);
    Answer Client(const std::string& path, const Json& body, const std::string& caller,
                  const std::string& base);
    Answer File(const std::string& path, const Json& body, const std::string& caller,
                const std::string& base);
    bool StoreUpload(const std::string& entityId, const std::string& fileName, std::string bytes);
    std::optional<std::string> LiveFileOfEntity(const std::string& entityId,
                                                const std::string& fileName) const;

private:
    Answer LoginResult(const std::string& playFabId, bool newlyCreated);
    Answer Leaderboard(const Json& body, const std::string& caller, bool aroundPlayer);
    Json AccountInfo(const Record& record) const;
};

}  // namespace cf::testing
