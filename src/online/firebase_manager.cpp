#include "online/firebase_manager.h"

#include <exception>

#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/sequence/routine.h"

namespace cf::online {
namespace {

// Per thread: each thread plays its own game (the bot runs one per worker).
thread_local FirebaseManager* registered = nullptr;
thread_local bool initialized = false;
thread_local bool reportedMissing = false;  // so events without a manager log once, not every time

// One parameter name per star count; a count outside the table has none.
std::string_view StarParam(int stars, bool score) {
    using F = FirebaseManager;
    static constexpr std::string_view starNames[] = {F::PARAM_STAR0_LEVEL, F::PARAM_STAR1_LEVEL,
                                                     F::PARAM_STAR2_LEVEL, F::PARAM_STAR3_LEVEL};
    static constexpr std::string_view scoreNames[] = {F::PARAM_SCORE0_LEVEL, F::PARAM_SCORE1_LEVEL,
                                                      F::PARAM_SCORE2_LEVEL, F::PARAM_SCORE3_LEVEL};
    // Keeps the index inside both four-entry tables. The empty result makes LogStarLevel and
    // LogScoreLevel send nothing. For 2 stars the names are "star2_level" and "score2_level".
    if (stars < 0 || stars > 3) {
        return {};
    }
    return score ? scoreNames[stars] : starNames[stars];
}

// Takes the callback by value so that it lives in the coroutine's own frame; a reference would
// dangle after the first suspension. If the flag is never set, the wait lasts until the destructor
// stops it.
cf::sequence::Routine AwaitInitialisation(std::function<void()> then) {
    co_await cf::sequence::Until([] { return initialized; });
    then();
}

}  // namespace

FirebaseManager::FirebaseManager(std::unique_ptr<AnalyticsTransport> transport,
                                 cf::sequence::Sequencer& sequencer, TimeSource now,
                                 prefs::Preferences* store)
    : transport_(std::move(transport)), sequencer_(sequencer), now_(std::move(now)) {
    store_ = store;
    if (store_ == nullptr) {
        ownStore_ = std::make_unique<prefs::Preferences>();
        store_ = ownStore_.get();
    }
    if (registered != nullptr) {
        // Kept, unused, so whoever made it can still look at it.
        cf::log::Info("FirebaseManager: an instance already exists; the new one stays idle");
        return;
    }
    registered = this;
    reportedMissing = false;
    if (!transport_) {
        cf::log::Error("FirebaseManager: no analytics transport given; events are dropped");
        return;
    }
    // Background: a library that never gets ready must not keep the frame driver busy.
    startup_ = sequencer_.Start(AwaitInitialisation([this] { FinishStartup(); }),
                                {.background = true, .name = "FirebaseManager start-up"});
    transport_->CheckDependencies(
        [this](const DependencyResult& result) { OnDependencies(result); });
}

FirebaseManager::~FirebaseManager() {
    // An idle extra manager must leave the shared state alone, or destroying it would cut off the
    // registered one.
    if (registered != this) {
        return;
    }
    // The waiting routine's callback holds this, so it is stopped before the members go away.
    sequencer_.Stop(startup_);
    registered = nullptr;
    initialized = false;
}

std::unique_ptr<FirebaseManager> FirebaseManager::Create(
    std::unique_ptr<AnalyticsTransport> transport, cf::sequence::Sequencer& sequencer,
    TimeSource now, prefs::Preferences* store) {
    if (registered != nullptr) {
        cf::log::Info("FirebaseManager: an instance already exists; not starting another");
        return nullptr;
    }
    return std::make_unique<FirebaseManager>(std::move(transport), sequencer, std::move(now),
                                             store);
}

FirebaseManager* FirebaseManager::instance() {
    return registered;
}

bool FirebaseManager::firebaseInitialized() {
    return initialized;
}

void FirebaseManager::OnDependencies(const DependencyResult& result) {
    if (!result.available) {
        cf::log::Error("FirebaseManager: analytics dependencies unavailable (" + result.reason +
                       "); analytics stay off for this run");
        return;
    }
    // Collection is switched on before the flag, so whatever waits for the flag finds the
    // transport already collecting.
    transport_->SetCollectionEnabled(true);
    initialized = true;
}

void FirebaseManager::FinishStartup() {
    SetScreenName("HomeScreen");
    auto& prefs = *store_;
    if (prefs.GetInt(FirstHomeScreenKey) == 0) {
        LogFirstScreen("_homeScreen");
        prefs.SetInt(FirstHomeScreenKey, 1);
    }
}

void FirebaseManager::SetScreenName(std::string_view name) {
    // A name given too early is dropped, not queued; events sent before the first accepted name
    // carry an empty screen.
    if (!initialized || registered == nullptr) {
        return;
    }
    registered->screenName_ = name;
    registered->transport_->SetCurrentScreen(name);
}

void FirebaseManager::Send(std::string name,
                           std::vector<std::pair<std::string, std::string>> params) {
    if (registered == nullptr) {
        if (!reportedMissing) {
            reportedMissing = true;
            cf::log::Info("FirebaseManager: no instance; analytics events are not recorded");
        }
        return;
    }
    // Screen and time stay blank here because they belong to the manager; Deliver fills them in.
    registered->Deliver(AnalyticsEvent{std::move(name), std::move(params), {}, {}});
}

void FirebaseManager::Deliver(AnalyticsEvent event) {
    if (!transport_) {
        return;
    }
    event.screen = screenName_;
    event.time = now_();
    std::string error;
    try {
        error = transport_->Send(event);
    } catch (const std::exception& e) {
        // A thrown std::exception becomes the same kind of text as a returned error, so both are
        // logged below and the gameplay caller notices neither.
        error = e.what();
    }
    if (!error.empty()) {
        cf::log::Error("FirebaseManager: event " + event.name + " not recorded: " + error);
    }
}

void FirebaseManager::LogFirstScreen(std::string_view suffix) {
    Send(std::string(EVENT_SCENE) + std::string(suffix));
}

void FirebaseManager::LogFirstPlay(std::string_view level) {
    // Level "12" gives the event name "tut_level12"; the level is part of the name, not a
    // parameter.
    Send(std::string(EVENT_TUTORIAL) + std::string(level));
}

void FirebaseManager::LogFirstComplete(std::string_view level) {
    Send(std::string(EVENT_COMPLETION) + std::string(level));
}

void FirebaseManager::LogPlayLevel(std::string_view level) {
    Send(std::string(EVENT_LEVEL), {{std::string(PARAM_PLAY_LEVEL), std::string(level)}});
}

void FirebaseManager::LogCompleteLevel(std::string_view level) {
    Send(std::string(EVENT_LEVEL), {{std::string(PARAM_COMPLETED_LEVEL), std::string(level)}});
}

void FirebaseManager::LogNoMoveLevel(std::string_view level) {
    Send(std::string(EVENT_LEVEL), {{std::string(PARAM_NOMOVE_LEVEL), std::string(level)}});
}

void FirebaseManager::LogFailLevel(std::string_view level) {
    Send(std::string(EVENT_LEVEL), {{std::string(PARAM_FAILED_LEVEL), std::string(level)}});
}

void FirebaseManager::LogStarLevel(std::string_view level, int stars) {
    const std::string_view param = StarParam(stars, false);
    if (!param.empty()) {
        Send(std::string(EVENT_LEVEL), {{std::string(param), std::string(level)}});
    }
}

void FirebaseManager::LogScoreLevel(std::string_view level, int stars, int score) {
    const std::string_view param = StarParam(stars, true);
    if (!param.empty()) {
        // Level "12" with 2 stars and a score of 3400 sends "score2_level" with the value "12
        // 3400".
        Send(std::string(EVENT_LEVEL),
             {{std::string(param), std::string(level) + " " + std::to_string(score)}});
    }
}

void FirebaseManager::LogUsePowerup(std::string_view name) {
    Send(std::string(EVENT_LEVEL), {{std::string(PARAM_USED_POWERUP), std::string(name)}});
}

void FirebaseManager::LogWatchAds(std::string_view reason) {
    Send(std::string(EVENT_LEVEL), {{std::string(PARAM_WATCHED_ADS), std::string(reason)}});
}

void FirebaseManager::ResetAnalyticsData() {
    // A registered manager can still lack a transport, as the constructor registers before
    // checking for one.
    if (registered != nullptr && registered->transport_) {
        registered->transport_->ResetAnalyticsData();
    }
}

}  // namespace cf::online
