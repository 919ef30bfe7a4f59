#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "board/game_configuration.h"
#include "economy/clock.h"
#include "economy/coins_system.h"
#include "economy/handler_list.h"
#include "economy/lives_system.h"

namespace cf::economy {

// The two handlers one lives widget subscribed together.
struct LivesSubscription {
    HandlerId update;
    HandlerId finish;
};

// The life refill timer of one screen. Its state lives in the stored due time
// ("next_life_time"), so each screen's checker picks up where the previous one stopped and the
// timer survives restarts: a checker reconciles with the clock when it is made and whenever the
// application returns from the background, granting the lives that fell due meanwhile.
//
// Idle: lives full, or no due time stored. Counting: a life is on its way; the countdown ticks
// once per second of frame time and, at 0, adds the life and starts the next period when lives
// are still below `MaxLives`.
class CheckForFreeLives {
public:
    using UpdateCallback = std::function<void(std::chrono::seconds remaining, int lives)>;
    using FinishCallback = std::function<void(int lives)>;

    // The shared objects and the clock must outlive the checker.
    CheckForFreeLives(std::shared_ptr<const board::GameConfiguration> gameConfig,
                      LivesSystem& livesSystem, CoinsSystem& coinsSystem, const Clock& clock);
    CheckForFreeLives(const CheckForFreeLives&) = delete;
    CheckForFreeLives& operator=(const CheckForFreeLives&) = delete;

    // Once per frame with the frame's time in seconds.
    void Update(float dt);
    // True when the application goes to the background (nothing happens), false when it returns.
    void OnApplicationPause(bool paused);

    // Change the lives and keep the countdown consistent.
    void AddLife();
    void RemoveLife();
    // All lives for `LivesRefillCost` coins; the caller has checked the balance.
    void RefillLives();
    void MoreLiveByRewardVideo();

    // Reports the current state at once to every subscriber: a countdown update below the
    // maximum, else a finish.
    LivesSubscription Subscribe(UpdateCallback updateCallback, FinishCallback finishCallback);
    void Unsubscribe(LivesSubscription subscription);

    // The steps the operations above are made of; negative seconds count as 0.
    void StartCountdown(std::chrono::seconds seconds);
    void StopCountdown();
    // Stores now + `seconds` as the due time.
    void SetTimeToNextLife(std::chrono::seconds seconds);

    bool IsRunningCountdown() const { return isRunningCountdown; }
    std::chrono::seconds TimeSpan() const { return timeSpan; }
    int Lives() const;

private:
    void Reconcile();
    std::optional<LocalTime> StoredDueTime() const;
    int MaxLives() const { return gameConfig->MaxLives; }

    std::shared_ptr<const board::GameConfiguration> gameConfig;
    LivesSystem& livesSystem;
    CoinsSystem& coinsSystem;
    const Clock& clock;
    // `TimeToNextLife`, made at least 1 so a bad value cannot divide by zero.
    std::chrono::seconds period{1};

    HandlerList<std::chrono::seconds, int> onCountdownUpdated;
    HandlerList<int> onCountdownFinished;
    bool isRunningCountdown = false;
    float accTime = 0.0f;
    std::chrono::seconds timeSpan{0};
};

}  // namespace cf::economy
