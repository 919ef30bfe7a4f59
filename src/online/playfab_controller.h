#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "online/leaderboard_entry.h"
#include "online/playfab_client.h"
#include "online/social_login.h"
#include "online/wall_timers.h"
#include "platform/http/http_client.h"
#include "platform/prefs/preferences.h"

namespace cf::online {

// The game's one gateway to the PlayFab back end: sign-in (silent by device id, or through
// Facebook), the player's cloud files, the leaderboard cache and the "Level" statistic.
//
// Every call is asynchronous; handlers run from Poll on the main thread, which the frame calls
// once per frame. Failures only write to the log. Waits (the pause in the leaderboard refresh,
// retries, the statistic's pacing) are measured on the wall clock.
//
// The first controller made registers as PFC; a later one stays inert (sends nothing) and says
// so. Without a configured title the controller is inert too, and says so once.
class PlayFabController {
public:
    struct Services {
        http::HttpClient* http = nullptr;  // must outlive the controller
        PlayFabSettings settings;
        SocialLogin* fbm = nullptr;  // the Facebook manager; may be null
        WallClock clock = std::chrono::steady_clock::now;
        // The game's preferences (must outlive it); null: an in-memory store of its own.
        prefs::Preferences* prefs = nullptr;
    };

    // Stored string: the random install id sent as AndroidDeviceId.
    static constexpr std::string_view DeviceIdKey = "playfab_device_id";
    static constexpr std::string_view StatisticLevel = "Level";
    static constexpr double RefreshPauseSeconds = 1.5;
    static constexpr double StatisticIntervalSeconds = 10.0;

    // Start-up steps 1 and 2 (register, find the Facebook manager, apply the title, name the
    // statistic).
    explicit PlayFabController(Services services);
    ~PlayFabController();
    PlayFabController(const PlayFabController&) = delete;
    PlayFabController& operator=(const PlayFabController&) = delete;

    static PlayFabController* Instance() { return PFC; }
    bool IsInstance() const { return PFC == this; }
    // Registered and configured: the only state in which anything is sent.
    bool IsActive() const { return active_; }

    // Runs the answers and the wall-clock waits that are due. Once per frame.
    void Poll();
    // Calls, downloads and wall-clock steps started by the controller and not finished; what a
    // headless settle waits for.
    int RequestsUnderWay() const;
    // Wall-clock seconds until the next of its waits ends; negative when none is set.
    double SecondsToNextWait() const { return active_ ? timers_.SecondsToNext() : -1.0; }

    void loginWithDeviceId();
    void OnFacebookLogin(const std::string& email, const std::string& fullName,
                         const std::string& facebookUserId, const std::string& accessToken);
    bool LoggedIn() const;
    void LogOut();
    std::string ReturnMobileID();
    void uploadSave(const std::string& fileName, const std::string& localPath);
    void UnlinkFbAcount();

    void GetAllLeaderBoard();
    void GetLeaderBoard(const std::string& statisticName);
    void GetUserRank(const std::string& statisticName);
    void UpdatePlayerStatis(std::int32_t value, const std::string& statisticName);
    // Empties the three tables and own entries and both ready counters.
    void ClearCache();

    // After a won level raised "next_level": posts "Level" = nextLevel, at most once per
    // StatisticIntervalSeconds; a value that comes within the interval waits for its end, and the
    // last value waiting is the one sent. Nothing when signed out.
    void ReportLevelReached(std::int32_t nextLevel);
    // The same through the registered controller; nothing when there is none. What the game
    // screen's win calls.
    static void LevelReached(std::int32_t nextLevel) {
        if (PFC) {
            PFC->ReportLevelReached(nextLevel);
        }
    }

    // Fields, in the order of the design.
    static thread_local PlayFabController* PFC;
    SocialLogin* FBM = nullptr;
    std::vector<std::string> leaderBoardStatis;
    std::optional<std::vector<PlayerLeaderboardEntry>> totalRanks, mode1Ranks, mode2Ranks;
    std::optional<PlayerLeaderboardEntry> userTotalRank, userMode1Rank, userMode2Rank;
    std::int32_t isDataReady = 0;
    std::int32_t isUserDataReady = 0;
    std::int32_t getUserTotalRankFailNum = 0;
    std::int32_t getUserMode1RankFailNum = 0;
    std::int32_t getUserMode2RankFailNum = 0;
    std::int32_t getTotalRankFailNum = 0;
    std::int32_t getMode1RankFailNum = 0;
    std::int32_t getMode2RankFailNum = 0;
    std::int32_t maxFailNum = 3;
    std::string playfabid;
    std::string entityId;
    std::string entityType;
    std::string ActiveUploadFileName;
    std::string localUrl;
    std::vector<std::uint8_t> payload;
    std::string userEmail;
    std::string userName;
    std::string userId;

private:
    // The game's preferences; an in-memory store of its own when none was given.
    std::unique_ptr<prefs::Preferences> ownStore_;
    prefs::Preferences* store_ = nullptr;
    // The leaderboard slot of a statistic name: 0 total, 1 and 2 the modes; -1 for none.
    int SlotOf(const std::string& statisticName) const;
    std::int32_t* UserRankFailCounter(int slot);
    std::int32_t* RankFailCounter(int slot);
    Json EntityKey() const;
    Json ProfileConstraints() const;
    void StoreLoginResult(const Json& result);
    void OnLoginMobileSuccess(const Json& result);
    void LoginSuccess(const Json& result);
    void SendGetAccountInfo();
    void OnGetAccountInfoSuccess(const Json& result);
    void SendGetFiles();
    void OnGetFileMeta(const Json& result);
    // Downloads files[next] and, once it has answered, the ones after it.
    void DownloadFiles(std::shared_ptr<std::vector<std::pair<std::string, std::string>>> files,
                       std::size_t next);
    void StartUpload(bool mayRestart);
    void PostLevelStatistic();
    void Download(http::Request request, std::function<void(http::Response)> done);
    // An inert or signed-out controller ignores the request; true when it may go on.
    bool Ready(const char* operation) const;

    http::HttpClient* http_ = nullptr;
    // Answers that come after the controller is gone find this expired and are dropped.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    WallTimers timers_;
    std::unique_ptr<PlayFabClient> client_;
    bool active_ = false;
    std::uint64_t refreshPause_ = 0;
    std::uint64_t statisticTimer_ = 0;
    std::optional<std::int32_t> statisticWaiting_;
    std::optional<std::chrono::steady_clock::time_point> lastStatisticPost_;
};

}  // namespace cf::online
