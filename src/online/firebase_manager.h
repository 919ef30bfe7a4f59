#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/analytics_transport.h"
#include "platform/prefs/preferences.h"
#include "platform/sequence/sequencer.h"

namespace cf::online {

// The game's analytics: screen views and gameplay events, handed to a transport.
//
// One manager serves the whole run. The first one made registers as `instance` and stays until
// destroyed; a later one never takes over, sends nothing and leaves its transport unused. The event
// operations are static and fire-and-forget: with no manager they do nothing, and a transport
// failure is logged, never passed to the caller.
//
// Start-up: the transport checks its dependencies; once it reports them available, collection is
// enabled and `firebaseInitialized` set. A routine on the sequencer waits for that, then sets the
// screen to "HomeScreen" and reports the first home screen of the install ("first_homeScreen").
// Only SetScreenName waits for `firebaseInitialized`; events go to the transport at once.
class FirebaseManager {
public:
    static constexpr std::string_view EVENT_LEVEL = "level_data";
    static constexpr std::string_view EVENT_TUTORIAL = "tut_level";
    static constexpr std::string_view EVENT_COMPLETION = "first_complete_level";
    static constexpr std::string_view EVENT_SCENE = "first_loading";
    static constexpr std::string_view PARAM_PLAY_LEVEL = "play_level";
    static constexpr std::string_view PARAM_COMPLETED_LEVEL = "complete_level";
    static constexpr std::string_view PARAM_NOMOVE_LEVEL = "outofmoves_level";
    static constexpr std::string_view PARAM_FAILED_LEVEL = "fail_level";
    static constexpr std::string_view PARAM_USED_POWERUP = "use_powerup";
    static constexpr std::string_view PARAM_WATCHED_ADS = "watch_ads";
    static constexpr std::string_view PARAM_STAR0_LEVEL = "star0_level";
    static constexpr std::string_view PARAM_STAR1_LEVEL = "star1_level";
    static constexpr std::string_view PARAM_STAR2_LEVEL = "star2_level";
    static constexpr std::string_view PARAM_STAR3_LEVEL = "star3_level";
    static constexpr std::string_view PARAM_SCORE0_LEVEL = "score0_level";
    static constexpr std::string_view PARAM_SCORE1_LEVEL = "score1_level";
    static constexpr std::string_view PARAM_SCORE2_LEVEL = "score2_level";
    static constexpr std::string_view PARAM_SCORE3_LEVEL = "score3_level";

    // Integer preference: 1 once the first home screen of the install was reported.
    static constexpr std::string_view FirstHomeScreenKey = "first_homeScreen";

    using TimeSource = std::function<std::chrono::system_clock::time_point()>;

    // `sequencer` runs the start-up wait and must outlive the manager. `now` stamps the events.
    // `store` is the game's preferences (must outlive the manager); null: one of its own in memory.
    FirebaseManager(std::unique_ptr<AnalyticsTransport> transport,
                    cf::sequence::Sequencer& sequencer,
                    TimeSource now = std::chrono::system_clock::now,
                    prefs::Preferences* store = nullptr);
    ~FirebaseManager();
    FirebaseManager(const FirebaseManager&) = delete;
    FirebaseManager& operator=(const FirebaseManager&) = delete;

    // Nothing (the transport unused) when an instance already exists.
    static std::unique_ptr<FirebaseManager> Create(std::unique_ptr<AnalyticsTransport> transport,
                                                   cf::sequence::Sequencer& sequencer,
                                                   TimeSource now = std::chrono::system_clock::now,
                                                   prefs::Preferences* store = nullptr);
    static FirebaseManager* instance();
    static bool firebaseInitialized();
    bool IsInstance() const { return instance() == this; }

    // The current screen; only once `firebaseInitialized`.
    static void SetScreenName(std::string_view name);

    // Event "first_loading" + suffix, no parameter.
    static void LogFirstScreen(std::string_view suffix);
    // Event "tut_level" + level.
    static void LogFirstPlay(std::string_view level);
    // Event "first_complete_level" + level.
    static void LogFirstComplete(std::string_view level);
    // "level_data" with one parameter whose value is the level (decimal text, "12").
    static void LogPlayLevel(std::string_view level);
    static void LogCompleteLevel(std::string_view level);
    static void LogNoMoveLevel(std::string_view level);
    static void LogFailLevel(std::string_view level);
    // Parameter "star<stars>_level" = level; stars outside 0 to 3 send nothing.
    static void LogStarLevel(std::string_view level, int stars);
    // Parameter "score<stars>_level" = "<level> <score>"; stars outside 0 to 3 send nothing.
    static void LogScoreLevel(std::string_view level, int stars, int score);
    // The powerup type's name ("Hammer", "RollingPin", ...).
    static void LogUsePowerup(std::string_view name);
    // Why the advert was asked for ("Watch for free life").
    static void LogWatchAds(std::string_view reason);
    static void ResetAnalyticsData();

    const std::string& ScreenName() const { return screenName_; }

private:
    std::unique_ptr<prefs::Preferences> ownStore_;
    prefs::Preferences* store_ = nullptr;
    static void Send(std::string name,
                     std::vector<std::pair<std::string, std::string>> params = {});
    void Deliver(AnalyticsEvent event);
    void OnDependencies(const DependencyResult& result);
    void FinishStartup();

    std::unique_ptr<AnalyticsTransport> transport_;
    cf::sequence::Sequencer& sequencer_;
    TimeSource now_;
    cf::sequence::TaskId startup_;
    std::string screenName_;
};

}  // namespace cf::online
