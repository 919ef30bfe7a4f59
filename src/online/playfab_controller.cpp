#include "online/playfab_controller.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <random>

#include "online/social_login.h"
#include "platform/http/url.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace cf::online {

using json_fields::Object;
using json_fields::Text;

thread_local PlayFabController* PlayFabController::PFC = nullptr;

namespace {

std::atomic<bool> reportedUnconfigured{
    false};  // "online features are off" is said once per process

void LogCode(const std::string& what, const PlayFabError& error) {
    log::Error("PlayFab: " + what + " failed: error " + std::to_string(error.errorCode));
}

void LogReport(const std::string& what, const PlayFabError& error) {
    log::Error("PlayFab: " + what + " failed: " + error.GenerateErrorReport());
}

}  // namespace

PlayFabController::PlayFabController(Services services)
    : http_(services.http), timers_(std::move(services.clock)) {
    store_ = services.prefs;
    if (store_ == nullptr) {
        ownStore_ = std::make_unique<prefs::Preferences>();
        store_ = ownStore_.get();
    }
    if (PFC != nullptr) {
        log::Info("PlayFabController: an instance already exists; this one stays inert");
        return;
    }
    PFC = this;
    FBM = services.fbm;
    leaderBoardStatis = {std::string(StatisticLevel)};
    if (!services.settings.IsConfigured()) {
        if (!reportedUnconfigured) {
            reportedUnconfigured = true;
            log::Info(std::string("PlayFab: no title configured (") + PlayFabSettings::FileName +
                      " in the data folder); online features are off");
        }
        return;
    }
    if (const std::string problem = services.settings.Problem(); !problem.empty()) {
        log::Error("PlayFab: settings: " + problem + "; online features are off");
        return;
    }
    if (!http_) {
        log::Error("PlayFab: no HTTP transport; online features are off");
        return;
    }
    client_ = std::make_unique<PlayFabClient>(*http_, timers_, std::move(services.settings));
    active_ = true;
}

PlayFabController::~PlayFabController() {
    if (PFC == this) {
        PFC = nullptr;
    }
}

void PlayFabController::Poll() {
    if (!active_) {
        return;
    }
    http_->Poll();
    timers_.Poll();
}

int PlayFabController::RequestsUnderWay() const {
    if (!active_) {
        return 0;
    }
    return http_->InFlight() + timers_.Pending();
}

bool PlayFabController::Ready(const char* operation) const {
    if (!active_) {
        return false;
    }
    if (!LoggedIn()) {
        log::Info(std::string("PlayFab: ") + operation + " needs a sign-in; skipped");
        return false;
    }
    return true;
}

bool PlayFabController::LoggedIn() const {
    return client_ && client_->IsClientLoggedIn();
}

void PlayFabController::LogOut() {
    if (LoggedIn()) {
        client_->ForgetAllCredentials();
    }
}

std::string PlayFabController::ReturnMobileID() {
    prefs::Preferences& store = *store_;
    std::string id = store.GetString(DeviceIdKey);
    if (!id.empty()) {
        return id;
    }
    // An install id, not the game's seeded generator: two installs must never share it.
    std::random_device source;
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) {
        id.push_back(kHex[source() % 16]);
    }
    store.SetString(DeviceIdKey, id);
    return id;
}

Json PlayFabController::EntityKey() const {
    return Json{{"Id", entityId}, {"Type", entityType}};
}

Json PlayFabController::ProfileConstraints() const {
    Json constraints = Json::object();
    for (const char* name :
         {"ShowAvatarUrl", "ShowBannedUntil", "ShowCampaignAttributions",
          "ShowContactEmailAddresses", "ShowCreated", "ShowDisplayName", "ShowExperimentVariants",
          "ShowLastLogin", "ShowLinkedAccounts", "ShowLocations", "ShowMemberships",
          "ShowOrigination", "ShowPushNotificationRegistrations", "ShowStatistics", "ShowTags",
          "ShowTotalValueToDateInUsd", "ShowValuesToDate"}) {
        constraints[name] = false;
    }
    for (const char* shown :
         {"ShowAvatarUrl", "ShowStatistics", "ShowDisplayName", "ShowLinkedAccounts"}) {
        constraints[shown] = true;
    }
    return constraints;
}

void PlayFabController::StoreLoginResult(const Json& result) {
    playfabid = Text(result, "PlayFabId");
    entityId.clear();
    entityType.clear();
    if (const Json* token = Object(result, "EntityToken")) {
        if (const Json* entity = Object(*token, "Entity")) {
            entityId = Text(*entity, "Id");
            entityType = Text(*entity, "Type");
        }
    }
}

namespace {

bool NewlyCreated(const Json& result) {
    const auto it = result.find("NewlyCreated");
    return it != result.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

void PlayFabController::loginWithDeviceId() {
    if (!active_) {
        return;
    }
    Json body{{"AndroidDeviceId", ReturnMobileID()}, {"CreateAccount", false}};
    client_->Call(
        "/Client/LoginWithAndroidDeviceID", std::move(body), PlayFabClient::Auth::None,
        [this](const Json& result) { OnLoginMobileSuccess(result); },
        [](const PlayFabError& error) { LogCode("silent sign-in", error); });
}

void PlayFabController::OnLoginMobileSuccess(const Json& result) {
    StoreLoginResult(result);
    SendGetAccountInfo();
    GetAllLeaderBoard();
    if (!NewlyCreated(result)) {
        SendGetFiles();
    }
}

void PlayFabController::SendGetAccountInfo() {
    client_->Call(
        "/Client/GetAccountInfo", Json{{"PlayFabId", playfabid}},
        PlayFabClient::Auth::SessionTicket,
        [this](const Json& result) { OnGetAccountInfoSuccess(result); },
        [](const PlayFabError& error) { LogCode("account info", error); });
}

void PlayFabController::OnGetAccountInfoSuccess(const Json& result) {
    const Json* account = Object(result, "AccountInfo");
    const Json* facebook = account ? Object(*account, "FacebookInfo") : nullptr;
    if (!facebook) {
        return;
    }
    log::Info("PlayFab: Facebook id " + Text(*facebook, "FacebookId"));
    if (FBM) {
        FBM->OnUserLoginedWithFB(Text(*facebook, "FullName"));
    }
    const Json* title = Object(*account, "TitleInfo");
    const std::string avatarUrl = title ? Text(*title, "AvatarUrl") : std::string{};
    if (!http::IsAbsoluteHttpUrl(avatarUrl)) {
        log::Info("PlayFab: the account's avatar URL '" + avatarUrl + "' is not usable; no avatar");
        return;
    }
    SocialLogin* fbm = FBM;
    DownloadAvatar(
        *http_, avatarUrl,
        [fbm](const AvatarSprite& avatar) {
            // The Facebook manager is one of the long-lived services: it outlives the request.
            if (fbm && PFC && PFC->FBM == fbm) {
                fbm->SetUserImage(avatar);
            }
        },
        client_->Settings().requestTimeoutSeconds);
}

void PlayFabController::SendGetFiles() {
    client_->Call(
        "/File/GetFiles", Json{{"Entity", EntityKey()}}, PlayFabClient::Auth::EntityToken,
        [this](const Json& result) { OnGetFileMeta(result); },
        [](const PlayFabError& error) { LogReport("cloud file list", error); });
}

void PlayFabController::OnGetFileMeta(const Json& result) {
    const Json* metadata = Object(result, "Metadata");
    if (!metadata) {
        return;
    }
    auto files = std::make_shared<std::vector<std::pair<std::string, std::string>>>();
    for (const auto& [key, file] : metadata->items()) {
        const std::string url = file.is_object() ? Text(file, "DownloadUrl") : std::string{};
        const std::string name =
            file.is_object() && !Text(file, "FileName").empty() ? Text(file, "FileName") : key;
        if (url.empty()) {
            log::Error("PlayFab: cloud file " + name + ": no DownloadUrl");
            continue;
        }
        files->emplace_back(name, url);
    }
    DownloadFiles(std::move(files), 0);
}

void PlayFabController::DownloadFiles(
    std::shared_ptr<std::vector<std::pair<std::string, std::string>>> files, std::size_t next) {
    if (next >= files->size()) {
        return;
    }
    http::Request request;
    request.url = (*files)[next].second;
    // One after another, so the log shows them in the order the server listed them. What comes
    // down is only shown there: the local progress stays as it is.
    Download(std::move(request), [this, files, next](http::Response response) {
        const std::string& fileName = (*files)[next].first;
        if (!response.IsSuccess()) {
            log::Error("PlayFab: cloud file " + fileName + ": " +
                       (response.HasAnswer() ? "HTTP " + std::to_string(response.status)
                                             : response.error));
        } else {
            log::Info("PlayFab: cloud file " + fileName + ": " + response.body);
        }
        DownloadFiles(files, next + 1);
    });
}

void PlayFabController::Download(http::Request request, std::function<void(http::Response)> done) {
    request.timeoutSeconds = client_->Settings().requestTimeoutSeconds;
    http_->Send(std::move(request), [alive = std::weak_ptr<char>(alive_),
                                     done = std::move(done)](http::Response response) {
        if (!alive.expired()) {
            done(std::move(response));
        }
    });
}

void PlayFabController::OnFacebookLogin(const std::string& email, const std::string& fullName,
                                        const std::string& facebookUserId,
                                        const std::string& accessToken) {
    if (!active_) {
        return;
    }
    userEmail = email;
    userName = fullName;
    userId = facebookUserId;
    client_->Call(
        "/Client/LoginWithFacebook", Json{{"AccessToken", accessToken}, {"CreateAccount", true}},
        PlayFabClient::Auth::None, [this](const Json& result) { LoginSuccess(result); },
        [](const PlayFabError& error) { LogReport("Facebook sign-in", error); });
}

namespace {

// Never used to sign in; only so the account has a username login at all.
std::string RandomPassword() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::random_device source;  // the system's secure source
    std::string password;
    for (int i = 0; i < 24; ++i) {
        password.push_back(kAlphabet[source() % 64]);
    }
    return password;
}

}  // namespace

void PlayFabController::LoginSuccess(const Json& result) {
    StoreLoginResult(result);
    const auto ignored = [](const Json&) {};
    // The design ignores these answers; a failure is still worth a line in the log.
    client_->Call(
        "/Client/AddUsernamePassword",
        Json{{"Email", userEmail}, {"Username", "fb" + userId}, {"Password", RandomPassword()}},
        PlayFabClient::Auth::SessionTicket, ignored,
        [](const PlayFabError& error) { LogReport("username and password", error); });
    client_->Call("/Client/UpdateUserTitleDisplayName", Json{{"DisplayName", userName}},
                  PlayFabClient::Auth::SessionTicket, ignored,
                  [](const PlayFabError& error) { LogReport("display name", error); });
    client_->Call(
        "/Client/UpdateAvatarUrl",
        Json{{"ImageUrl", client_->Settings().graphBaseUrl + userId + "/picture?type=large"}},
        PlayFabClient::Auth::SessionTicket, [this](const Json&) { SendGetAccountInfo(); },
        [](const PlayFabError& error) { LogReport("avatar URL", error); });
    // The silent sign-in waits for the link's answer: sent beside it, it could reach the server
    // first and find the device unlinked on a first Facebook sign-in.
    client_->Call(
        "/Client/LinkAndroidDeviceID",
        Json{{"AndroidDeviceId", ReturnMobileID()}, {"ForceLink", true}},
        PlayFabClient::Auth::SessionTicket, [this](const Json&) { loginWithDeviceId(); },
        [this](const PlayFabError& error) {
            LogReport("device link", error);
            loginWithDeviceId();
        });
    if (!NewlyCreated(result)) {
        SendGetFiles();
    }
    store_->SetInt(online::kLoginFBSuccessKey, 1);
}

void PlayFabController::uploadSave(const std::string& fileName, const std::string& localPath) {
    if (!Ready("uploadSave")) {
        return;
    }
    ActiveUploadFileName = fileName;
    localUrl = localPath;
    StartUpload(true);
}

void PlayFabController::StartUpload(bool mayRestart) {
    std::ifstream in(localUrl, std::ios::binary);
    if (!in) {
        log::Error("PlayFab: upload of " + ActiveUploadFileName + ": cannot read " + localUrl);
        return;
    }
    payload.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    client_->Call(
        "/File/InitiateFileUploads",
        Json{{"Entity", EntityKey()}, {"FileNames", Json::array({ActiveUploadFileName})}},
        PlayFabClient::Auth::EntityToken,
        [this](const Json& result) {
            const auto details = result.find("UploadDetails");
            const std::string url = details != result.end() && details->is_array() &&
                                            !details->empty() && (*details)[0].is_object()
                                        ? Text((*details)[0], "UploadUrl")
                                        : std::string{};
            if (url.empty()) {
                log::Error("PlayFab: upload of " + ActiveUploadFileName + ": no UploadUrl");
                return;
            }
            const auto version = result.find("ProfileVersion");
            const Json profileVersion = version != result.end() ? *version : Json(0);
            http::Request put;
            put.method = http::Method::Put;
            put.url = url;
            put.body.assign(payload.begin(), payload.end());
            Download(std::move(put), [this, profileVersion](http::Response response) {
                if (!response.IsSuccess()) {
                    log::Error("PlayFab: upload of " + ActiveUploadFileName + ": " +
                               (response.HasAnswer() ? "HTTP " + std::to_string(response.status)
                                                     : response.error));
                    return;
                }
                client_->Call(
                    "/File/FinalizeFileUploads",
                    Json{{"Entity", EntityKey()},
                         {"FileNames", Json::array({ActiveUploadFileName})},
                         {"ProfileVersion", profileVersion}},
                    PlayFabClient::Auth::EntityToken, [](const Json&) {},
                    [](const PlayFabError& error) { LogReport("upload finish", error); });
            });
        },
        [this, mayRestart](const PlayFabError& error) {
            if (error.errorCode != PlayFabError::EntityFileOperationPending || !mayRestart) {
                LogReport("upload start", error);
                return;
            }
            client_->Call(
                "/File/AbortFileUploads",
                Json{{"Entity", EntityKey()}, {"FileNames", Json::array({ActiveUploadFileName})}},
                PlayFabClient::Auth::EntityToken, [this](const Json&) { StartUpload(false); },
                [](const PlayFabError& abortError) { LogReport("upload abort", abortError); });
        });
}

void PlayFabController::UnlinkFbAcount() {
    if (!Ready("UnlinkFbAcount")) {
        return;
    }
    client_->Call(
        "/Client/UnlinkFacebookAccount", Json::object(), PlayFabClient::Auth::SessionTicket,
        [](const Json& result) {
            log::Info("PlayFab: Facebook account unlinked " + result.dump());
        },
        [](const PlayFabError& error) { LogCode("Facebook unlink", error); });
}

int PlayFabController::SlotOf(const std::string& statisticName) const {
    for (int slot = 0; slot < 3 && slot < static_cast<int>(leaderBoardStatis.size()); ++slot) {
        if (leaderBoardStatis[static_cast<std::size_t>(slot)] == statisticName) {
            return slot;
        }
    }
    return -1;
}

std::int32_t* PlayFabController::UserRankFailCounter(int slot) {
    std::int32_t* counters[] = {&getUserTotalRankFailNum, &getUserMode1RankFailNum,
                                &getUserMode2RankFailNum};
    return slot >= 0 && slot < 3 ? counters[slot] : nullptr;
}

std::int32_t* PlayFabController::RankFailCounter(int slot) {
    std::int32_t* counters[] = {&getTotalRankFailNum, &getMode1RankFailNum, &getMode2RankFailNum};
    return slot >= 0 && slot < 3 ? counters[slot] : nullptr;
}

void PlayFabController::GetAllLeaderBoard() {
    if (!active_ || leaderBoardStatis.empty()) {
        return;
    }
    isDataReady = 0;
    isUserDataReady = 0;
    getUserTotalRankFailNum = getUserMode1RankFailNum = getUserMode2RankFailNum = 0;
    getTotalRankFailNum = getMode1RankFailNum = getMode2RankFailNum = 0;
    const std::string name = leaderBoardStatis[0];
    GetUserRank(name);
    // A refresh started while another waits replaces it: two table answers would leave the
    // ready counter at 2, which the ranking popup never takes for "ready".
    timers_.Cancel(refreshPause_);
    refreshPause_ = timers_.After(RefreshPauseSeconds, [this, name] {
        refreshPause_ = 0;
        GetLeaderBoard(name);
    });
}

void PlayFabController::GetUserRank(const std::string& statisticName) {
    if (!Ready("GetUserRank")) {
        return;
    }
    Json body{{"StatisticName", statisticName},
              {"PlayFabId", playfabid},
              {"MaxResultsCount", 1},
              {"ProfileConstraints", ProfileConstraints()}};
    client_->Call(
        "/Client/GetLeaderboardAroundPlayer", std::move(body), PlayFabClient::Auth::SessionTicket,
        [this, statisticName](const Json& result) {
            const int slot = SlotOf(statisticName);
            if (slot < 0) {
                return;
            }
            auto entries = ParseLeaderboard(result, "GetLeaderboardAroundPlayer");
            std::optional<PlayerLeaderboardEntry> own;
            if (!entries.empty()) {
                own = std::move(entries.front());
            }
            (slot == 0 ? userTotalRank : slot == 1 ? userMode1Rank : userMode2Rank) = own;
            ++isUserDataReady;
        },
        [this, statisticName](const PlayFabError& error) {
            LogReport("own leaderboard row", error);
            std::int32_t* failures = UserRankFailCounter(SlotOf(statisticName));
            if (failures && ++*failures < maxFailNum) {
                GetUserRank(statisticName);
            }
        });
}

void PlayFabController::GetLeaderBoard(const std::string& statisticName) {
    if (!Ready("GetLeaderBoard")) {
        return;
    }
    Json body{{"StatisticName", statisticName},
              {"StartPosition", 0},
              {"MaxResultsCount", 10},
              {"ProfileConstraints", ProfileConstraints()}};
    client_->Call(
        "/Client/GetLeaderboard", std::move(body), PlayFabClient::Auth::SessionTicket,
        [this, statisticName](const Json& result) {
            const int slot = SlotOf(statisticName);
            if (slot < 0) {
                return;
            }
            (slot == 0   ? totalRanks
             : slot == 1 ? mode1Ranks
                         : mode2Ranks) = ParseLeaderboard(result, "GetLeaderboard");
            ++isDataReady;
        },
        [this, statisticName](const PlayFabError& error) {
            LogReport("leaderboard", error);
            std::int32_t* failures = RankFailCounter(SlotOf(statisticName));
            if (failures && ++*failures < maxFailNum) {
                GetLeaderBoard(statisticName);
            }
        });
}

void PlayFabController::UpdatePlayerStatis(std::int32_t value, const std::string& statisticName) {
    if (!Ready("UpdatePlayerStatis")) {
        return;
    }
    Json body{
        {"Statistics", Json::array({Json{{"StatisticName", statisticName}, {"Value", value}}})}};
    client_->Call(
        "/Client/UpdatePlayerStatistics", std::move(body), PlayFabClient::Auth::SessionTicket,
        [this](const Json&) {
            log::Info("User statistics updated");
            GetAllLeaderBoard();
        },
        [](const PlayFabError& error) { log::Error(error.GenerateErrorReport()); });
}

void PlayFabController::ClearCache() {
    totalRanks.reset();
    mode1Ranks.reset();
    mode2Ranks.reset();
    userTotalRank.reset();
    userMode1Rank.reset();
    userMode2Rank.reset();
    isDataReady = 0;
    isUserDataReady = 0;
}

void PlayFabController::ReportLevelReached(std::int32_t nextLevel) {
    if (!Ready("posting the Level statistic")) {
        return;
    }
    statisticWaiting_ = nextLevel;
    if (statisticTimer_ != 0) {
        return;  // the waiting post sends the newest value
    }
    const auto now = timers_.Now();
    const double since = lastStatisticPost_
                             ? std::chrono::duration<double>(now - *lastStatisticPost_).count()
                             : StatisticIntervalSeconds;
    if (since >= StatisticIntervalSeconds) {
        PostLevelStatistic();
        return;
    }
    statisticTimer_ = timers_.After(StatisticIntervalSeconds - since, [this] {
        statisticTimer_ = 0;
        PostLevelStatistic();
    });
}

void PlayFabController::PostLevelStatistic() {
    if (!statisticWaiting_) {
        return;
    }
    const std::int32_t value = *statisticWaiting_;
    statisticWaiting_.reset();
    lastStatisticPost_ = timers_.Now();
    UpdatePlayerStatis(value, std::string(StatisticLevel));
}

}  // namespace cf::online
