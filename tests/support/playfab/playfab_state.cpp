#include "support/playfab/playfab_state.h"

#include <algorithm>

namespace cf::testing {

namespace {

using Json = PlayFabState::Json;
using Answer = PlayFabState::Answer;

Answer Fail(int errorCode, std::string error, std::string message, int httpStatus = 400) {
    Answer answer;
    answer.httpStatus = httpStatus;
    answer.errorCode = errorCode;
    answer.error = std::move(error);
    answer.message = std::move(message);
    return answer;
}

std::string Text(const Json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

bool Flag(const Json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_boolean() && it->get<bool>();
}

std::string HexId(int n, char prefix) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string id(16, '0');
    id[0] = prefix;
    for (int i = 15; i > 0 && n > 0; --i, n /= 16) {
        id[static_cast<std::size_t>(i)] = kHex[n % 16];
    }
    return id;
}

constexpr const char* kCreated = "2026-01-01T00:00:00Z";

}  // namespace

std::string PlayFabState::AddPlayer(Player player) {
    const int n = nextId++;
    Record record;
    player.playFabId = HexId(n, 'A');
    record.entityId = HexId(n, 'E');
    record.player = std::move(player);
    const std::string id = record.player.playFabId;
    records.push_back(std::move(record));
    return id;
}

PlayFabState::Record* PlayFabState::Find(const std::string& playFabId) {
    const auto it = std::find_if(records.begin(), records.end(), [&](const Record& record) {
        return record.player.playFabId == playFabId;
    });
    return it == records.end() ? nullptr : &*it;
}

const PlayFabState::Record* PlayFabState::Find(const std::string& playFabId) const {
    return const_cast<PlayFabState*>(this)->Find(playFabId);
}

PlayFabState::Record* PlayFabState::FindByEntity(const std::string& entityId) {
    const auto it = std::find_if(records.begin(), records.end(),
                                 [&](const Record& record) { return record.entityId == entityId; });
    return it == records.end() ? nullptr : &*it;
}

std::string PlayFabState::PlayerOfTicket(const std::string& ticket) const {
    const auto it = tickets.find(ticket);
    return it == tickets.end() ? std::string{} : it->second;
}

std::string PlayFabState::PlayerOfEntityToken(const std::string& token) const {
    const auto it = entityTokens.find(token);
    return it == entityTokens.end() ? std::string{} : it->second;
}

Answer PlayFabState::LoginResult(const std::string& playFabId, bool newlyCreated) {
    const Record* record = Find(playFabId);
    const std::string ticket = playFabId + "-ticket-" + std::to_string(tickets.size() + 1);
    const std::string token = "entity-" + std::to_string(entityTokens.size() + 1) + "-" + playFabId;
    tickets[ticket] = playFabId;
    entityTokens[token] = playFabId;
    Answer answer;
    answer.data = Json{{"SessionTicket", ticket},
                       {"PlayFabId", playFabId},
                       {"NewlyCreated", newlyCreated},
                       {"SettingsForUser", {{"NeedsAttribution", false}}},
                       {"LastLoginTime", kCreated},
                       {"EntityToken",
                        {{"EntityToken", token},
                         {"TokenExpiration", "2027-12-31T00:00:00Z"},
                         {"Entity",
                          {{"Id", record->entityId},
                           {"Type", "title_player_account"},
                           {"TypeString", "title_player_account"}}}}}};
    return answer;
}

Answer PlayFabState::Login(const std::string& path, const Json& body) {
    if (Text(body, "TitleId").empty()) {
        return Fail(1004, "InvalidTitleId", "TitleId is required");
    }
    if (path == "/Client/LoginWithAndroidDeviceID") {
        const std::string device = Text(body, "AndroidDeviceId");
        if (device.empty()) {
            return Fail(1000, "InvalidParams", "AndroidDeviceId is required");
        }
        if (const auto it = devices.find(device); it != devices.end()) {
            return LoginResult(it->second, false);
        }
        if (!Flag(body, "CreateAccount") && !acceptAnyDevice) {
            return Fail(1001, "AccountNotFound", "User not found");
        }
        const std::string id = AddPlayer({});
        devices[device] = id;
        return LoginResult(id, true);
    }
    if (path == "/Client/LoginWithFacebook") {
        const auto token = facebookTokens.find(Text(body, "AccessToken"));
        if (token == facebookTokens.end()) {
            return Fail(1013, "InvalidFacebookToken", "Invalid Facebook token");
        }
        for (const Record& record : records) {
            if (record.player.facebookId == token->second.first) {
                return LoginResult(record.player.playFabId, false);
            }
        }
        if (!Flag(body, "CreateAccount")) {
            return Fail(1001, "AccountNotFound", "User not found");
        }
        Player player;
        player.facebookId = token->second.first;
        player.facebookName = token->second.second;
        return LoginResult(AddPlayer(std::move(player)), true);
    }
    return Fail(1131, "InvalidAPIEndpoint", path + " is not served here", 404);
}

Json PlayFabState::AccountInfo(const Record& record) const {
    Json info{{"PlayFabId", record.player.playFabId}, {"Created", kCreated}};
    if (!record.username.empty()) {
        info["Username"] = record.username;
    }
    Json title{{"Created", kCreated},
               {"isBanned", false},
               {"TitlePlayerAccount", {{"Id", record.entityId}, {"Type", "title_player_account"}}}};
    if (!record.player.displayName.empty()) {
        title["DisplayName"] = record.player.displayName;
    }
    if (!record.player.avatarUrl.empty()) {
        title["AvatarUrl"] = record.player.avatarUrl;
    }
    info["TitleInfo"] = std::move(title);
    if (!record.player.facebookId.empty()) {
        info["FacebookInfo"] = {{"FacebookId", record.player.facebookId},
                                {"FullName", record.player.facebookName}};
    }
    for (const auto& [device, owner] : devices) {
        if (owner == record.player.playFabId) {
            info["AndroidDeviceInfo"] = {{"AndroidDeviceId", device}};
        }
    }
    return info;
}

Answer PlayFabState::Leaderboard(const Json& body, const std::string& caller, bool aroundPlayer) {
    const std::string name = Text(body, "StatisticName");
    if (name.empty()) {
        return Fail(1000, "InvalidParams", "StatisticName is required");
    }
    int max = 10;
    if (const auto it = body.find("MaxResultsCount"); it != body.end() && it->is_number_integer()) {
        max = it->get<int>();
    }
    if (max < 0 || max > 100) {
        return Fail(1000, "InvalidParams", "MaxResultsCount must be 0 to 100");
    }
    std::vector<const Record*> ranked;
    for (const Record& record : records) {
        if (record.player.statistics.count(name) != 0) {
            ranked.push_back(&record);
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [&](const Record* a, const Record* b) {
        return a->player.statistics.at(name) > b->player.statistics.at(name);
    });
    const Json constraints =
        body.contains("ProfileConstraints") ? body["ProfileConstraints"] : Json::object();
    const auto entry = [&](const Record& record, int position) {
        const auto stat = record.player.statistics.find(name);
        Json row{{"PlayFabId", record.player.playFabId},
                 {"DisplayName", record.player.displayName},
                 {"StatValue", stat == record.player.statistics.end() ? 0 : stat->second},
                 {"Position", position}};
        Json profile{{"PlayerId", record.player.playFabId}, {"TitleId", "LOCAL"}};
        if (Flag(constraints, "ShowDisplayName")) {
            profile["DisplayName"] = record.player.displayName;
        }
        if (Flag(constraints, "ShowAvatarUrl") && !record.player.avatarUrl.empty()) {
            profile["AvatarUrl"] = record.player.avatarUrl;
        }
        row["Profile"] = std::move(profile);
        return row;
    };
    Json list = Json::array();
    if (aroundPlayer) {
        std::string centre = Text(body, "PlayFabId");
        if (centre.empty()) {
            centre = caller;
        }
        const Record* player = Find(centre);
        if (!player) {
            return Fail(1001, "AccountNotFound", "User not found");
        }
        const auto at = std::find(ranked.begin(), ranked.end(), player);
        // A player without the statistic stands at position 0.
        const int position = at == ranked.end() ? 0 : static_cast<int>(at - ranked.begin());
        if (max > 0) {
            list.push_back(entry(*player, position));
        }
    } else {
        int start = 0;
        if (const auto it = body.find("StartPosition");
            it != body.end() && it->is_number_integer()) {
            start = std::max(0, it->get<int>());
        } else {
            return Fail(1000, "InvalidParams", "StartPosition is required");
        }
        for (int i = start; i < static_cast<int>(ranked.size()) && i < start + max; ++i) {
            list.push_back(entry(*ranked[static_cast<std::size_t>(i)], i));
        }
    }
    Answer answer;
    answer.data = Json{{"Leaderboard", std::move(list)}, {"Version", 0}};
    return answer;
}

Answer PlayFabState::Client(const std::string& path, const Json& body, const std::string& caller,
                            const std::string& /*base*/) {
    Record* self = Find(caller);
    Answer ok;
    if (path == "/Client/GetAccountInfo") {
        const std::string id = Text(body, "PlayFabId");
        const Record* target = id.empty() ? self : Find(id);
        if (!target) {
            return Fail(1001, "AccountNotFound", "User not found");
        }
        ok.data = Json{{"AccountInfo", AccountInfo(*target)}};
        return ok;
    }
    if (path == "/Client/AddUsernamePassword") {
        const std::string username = Text(body, "Username");
        const std::string password = Text(body, "Password");
        if (username.size() < 3 || username.size() > 20) {
            return Fail(1007, "InvalidUsername", "Username must be 3 to 20 characters");
        }
        if (password.size() < 6 || password.size() > 100) {
            return Fail(1008, "InvalidPassword", "Password must be 6 to 100 characters");
        }
        if (Text(body, "Email").find('@') == std::string::npos) {
            return Fail(1005, "InvalidEmailAddress", "Email is not valid");
        }
        self->username = username;
        ok.data = Json{{"Username", username}};
        return ok;
    }
    if (path == "/Client/UpdateUserTitleDisplayName") {
        const std::string name = Text(body, "DisplayName");
        if (name.size() < 3 || name.size() > 25) {
            return Fail(1000, "InvalidParams", "DisplayName must be 3 to 25 characters");
        }
        self->player.displayName = name;
        ok.data = Json{{"DisplayName", name}};
        return ok;
    }
    if (path == "/Client/UpdateAvatarUrl") {
        if (!body.contains("ImageUrl") || !body["ImageUrl"].is_string()) {
            return Fail(1000, "InvalidParams", "ImageUrl is required");
        }
        self->player.avatarUrl = Text(body, "ImageUrl");
        return ok;
    }
    if (path == "/Client/LinkAndroidDeviceID") {
        const std::string device = Text(body, "AndroidDeviceId");
        if (device.empty()) {
            return Fail(1000, "InvalidParams", "AndroidDeviceId is required");
        }
        const auto it = devices.find(device);
        if (it != devices.end() && it->second != caller && !Flag(body, "ForceLink")) {
            return Fail(1118, "LinkedDeviceAlreadyClaimed", "device linked to another player");
        }
        devices[device] = caller;
        return ok;
    }
    if (path == "/Client/UnlinkFacebookAccount") {
        if (self->player.facebookId.empty()) {
            return Fail(1014, "AccountNotLinked", "no Facebook account linked");
        }
        self->player.facebookId.clear();
        self->player.facebookName.clear();
        return ok;
    }
    if (path == "/Client/GetLeaderboard") {
        return Leaderboard(body, caller, false);
    }
    if (path == "/Client/GetLeaderboardAroundPlayer") {
        return Leaderboard(body, caller, true);
    }
    if (path == "/Client/UpdatePlayerStatistics") {
        const auto list = body.find("Statistics");
        if (list == body.end() || !list->is_array()) {
            return Fail(1000, "InvalidParams", "Statistics is required");
        }
        for (const Json& update : *list) {
            if (!update.is_object() || Text(update, "StatisticName").empty() ||
                !update.contains("Value") || !update["Value"].is_number_integer()) {
                return Fail(1000, "InvalidParams", "each update needs StatisticName and Value");
            }
        }
        for (const Json& update : *list) {
            self->player.statistics[Text(update, "StatisticName")] = update["Value"].get<int>();
        }
        return ok;
    }
    return Fail(1131, "InvalidAPIEndpoint", path + " is not served here", 404);
}

Answer PlayFabState::File(const std::string& path, const Json& body, const std::string& caller,
                          const std::string& base) {
    const auto entity = body.find("Entity");
    if (entity == body.end() || !entity->is_object() || Text(*entity, "Id").empty()) {
        return Fail(1000, "InvalidParams", "Entity.Id is required");
    }
    Record* record = FindByEntity(Text(*entity, "Id"));
    if (!record || record->player.playFabId != caller) {
        return Fail(1089, "NotAuthorized", "the entity is not the caller's");
    }
    const Json key{{"Id", record->entityId}, {"Type", "title_player_account"}};
    const auto metadata = [&] {
        Json map = Json::object();
        for (const auto& [name, content] : record->files) {
            map[name] = {{"FileName", name},
                         {"DownloadUrl", base + "/files/" + record->entityId + "/" + name},
                         {"Checksum", std::to_string(content.size())},
                         {"Size", content.size()},
                         {"LastModified", kCreated}};
        }
        return map;
    };
    Answer ok;
    if (path == "/File/GetFiles") {
        ok.data = Json{
            {"Entity", key}, {"ProfileVersion", record->profileVersion}, {"Metadata", metadata()}};
        return ok;
    }
    std::vector<std::string> names;
    if (const auto list = body.find("FileNames"); list != body.end() && list->is_array()) {
        for (const Json& name : *list) {
            if (name.is_string()) {
                names.push_back(name.get<std::string>());
            }
        }
    }
    if (names.empty()) {
        return Fail(1000, "InvalidParams", "FileNames is required");
    }
    if (path == "/File/InitiateFileUploads") {
        Json details = Json::array();
        for (const std::string& name : names) {
            if (record->pending.count(name) != 0) {
                return Fail(1350, "EntityFileOperationPending", name + " has an upload pending");
            }
        }
        for (const std::string& name : names) {
            record->pending[name] = std::nullopt;
            details.push_back({{"FileName", name},
                               {"UploadUrl", base + "/upload/" + record->entityId + "/" + name}});
        }
        ok.data = Json{{"Entity", key},
                       {"ProfileVersion", record->profileVersion},
                       {"UploadDetails", std::move(details)}};
        return ok;
    }
    if (path == "/File/FinalizeFileUploads" || path == "/File/AbortFileUploads") {
        const bool finalize = path == "/File/FinalizeFileUploads";
        for (const std::string& name : names) {
            const auto it = record->pending.find(name);
            if (it == record->pending.end()) {
                return Fail(1351, "NoEntityFileOperationPending", name + " has no upload pending");
            }
            if (finalize && !it->second) {
                return Fail(1045, "FileNotFound", name + " was never uploaded");
            }
        }
        for (const std::string& name : names) {
            if (finalize) {
                auto live = std::find_if(record->files.begin(), record->files.end(),
                                         [&](const auto& file) { return file.first == name; });
                if (live == record->files.end()) {
                    record->files.push_back({name, *record->pending[name]});
                } else {
                    live->second = *record->pending[name];
                }
            }
            record->pending.erase(name);
        }
        ++record->profileVersion;
        ok.data = Json{{"Entity", key}, {"ProfileVersion", record->profileVersion}};
        if (finalize) {
            ok.data["Metadata"] = metadata();
        }
        return ok;
    }
    return Fail(1131, "InvalidAPIEndpoint", path + " is not served here", 404);
}

bool PlayFabState::StoreUpload(const std::string& entityId, const std::string& fileName,
                               std::string bytes) {
    Record* record = FindByEntity(entityId);
    if (!record) {
        return false;
    }
    const auto it = record->pending.find(fileName);
    if (it == record->pending.end()) {
        return false;
    }
    it->second = std::move(bytes);
    return true;
}

std::optional<std::string> PlayFabState::LiveFileOfEntity(const std::string& entityId,
                                                          const std::string& fileName) const {
    for (const Record& record : records) {
        if (record.entityId != entityId) {
            continue;
        }
        for (const auto& file : record.files) {
            if (file.first == fileName) {
                return file.second;
            }
        }
    }
    return std::nullopt;
}

}  // namespace cf::testing
