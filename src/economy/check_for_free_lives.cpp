#include "economy/check_for_free_lives.h"

#include <algorithm>
#include <string>

#include "economy/balance_math.h"
#include "economy/date_encoding.h"
#include "economy/economy_keys.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace cf::economy {

using std::chrono::seconds;

CheckForFreeLives::CheckForFreeLives(std::shared_ptr<const board::GameConfiguration> config,
                                     LivesSystem& lives, CoinsSystem& coins, const Clock& wallClock)
    : gameConfig(ConfigOrZeros(std::move(config), "CheckForFreeLives")),
      livesSystem(lives),
      coinsSystem(coins),
      clock(wallClock) {
    if (gameConfig->TimeToNextLife < 1) {
        cf::log::Error("CheckForFreeLives: TimeToNextLife is " +
                       std::to_string(gameConfig->TimeToNextLife) +
                       ", must be at least 1 second; using 1");
    }
    // Must be at least 1 and set before Reconcile, which divides by it.
    period = seconds(std::max(gameConfig->TimeToNextLife, 1));
    Reconcile();
}

int CheckForFreeLives::Lives() const {
    return livesSystem.GetLives(*gameConfig);
}

// Nothing needs saving on pause, because the due time was already stored at the last countdown
// step.
void CheckForFreeLives::OnApplicationPause(bool paused) {
    if (!paused) {
        Reconcile();
    }
}

std::optional<LocalTime> CheckForFreeLives::StoredDueTime() const {
    auto& prefs = livesSystem.Prefs();
    if (!prefs.Has(Keys::NextLifeTime)) {
        return std::nullopt;
    }
    const std::string text = prefs.GetString(Keys::NextLifeTime);
    const std::optional<std::int64_t> value = ParseDateValue(text);
    std::optional<LocalTime> due;
    if (value) {
        due = DecodeLocalTime(*value, clock.UtcOffset());
    }
    if (!due) {
        cf::log::Error("CheckForFreeLives: stored \"next_life_time\" \"" + text +
                       "\" is not a local date value; no countdown is resumed");
    }
    return due;
}

void CheckForFreeLives::Reconcile() {
    auto& prefs = livesSystem.Prefs();
    if (!prefs.Has(Keys::NumLives)) {
        prefs.SetInt(Keys::NumLives, MaxLives());
    }
    const int lives = Lives();
    if (lives >= MaxLives()) {
        return;  // a stale due time with full lives means nothing
    }
    const std::optional<LocalTime> due = StoredDueTime();
    if (!due) {
        return;
    }
    const LocalTime now = clock.Now();
    if (*due > now) {
        StartCountdown(std::chrono::duration_cast<seconds>(*due - now));
        return;
    }
    // The life that was due, plus one for every full period since.
    const seconds elapsed = std::chrono::duration_cast<seconds>(now - *due);
    const std::int64_t gained = elapsed / period;
    const std::int64_t reached = std::int64_t{lives} + gained + 1;
    prefs.SetInt(Keys::NumLives, static_cast<int>(std::min<std::int64_t>(reached, MaxLives())));
    if (reached < MaxLives()) {
        StartCountdown(period - elapsed % period);
    } else if (isRunningCountdown) {
        // Back from the background with lives full: the frozen countdown must not go on.
        StopCountdown();
    }
}

// Stores the due time before telling listeners, and replaces a countdown that is already running.
void CheckForFreeLives::StartCountdown(seconds s) {
    s = std::max(s, seconds(0));
    SetTimeToNextLife(s);
    timeSpan = s;
    isRunningCountdown = true;
    onCountdownUpdated.Raise(timeSpan, Lives());
}

void CheckForFreeLives::StopCountdown() {
    isRunningCountdown = false;
    onCountdownFinished.Raise(Lives());
}

void CheckForFreeLives::SetTimeToNextLife(seconds s) {
    const LocalTime due = clock.Now() + s;
    livesSystem.Prefs().SetString(Keys::NextLifeTime,
                                  DateValueText(EncodeLocalTime(due, clock.UtcOffset())));
}

void CheckForFreeLives::Update(float dt) {
    if (!isRunningCountdown) {
        return;
    }
    accTime += dt;
    if (accTime < 1.0f) {
        return;
    }
    accTime = 0.0f;  // the excess over one second is dropped
    timeSpan -= seconds(1);
    // Stored anew at every step because dropped time moves the due time: a step reached at 1.25 s
    // takes only 1 s off, so the life comes 0.25 s later.
    SetTimeToNextLife(timeSpan);
    onCountdownUpdated.Raise(timeSpan, Lives());
    if (timeSpan <= seconds(0)) {
        // Stopped first, since AddLife starts the next countdown only when none is running.
        StopCountdown();
        AddLife();
    }
}

void CheckForFreeLives::AddLife() {
    livesSystem.AddLife(*gameConfig);
    if (Lives() >= MaxLives()) {
        StopCountdown();
    } else if (!isRunningCountdown) {
        StartCountdown(period);
    }
}

void CheckForFreeLives::RemoveLife() {
    livesSystem.RemoveLife(*gameConfig);
    // Only the first missing life starts the clock: going from 5 of 5 to 4 starts it, and from 4
    // to 3 leaves the due time alone.
    if (Lives() < MaxLives() && !isRunningCountdown) {
        StartCountdown(period);
    }
}

void CheckForFreeLives::RefillLives() {
    livesSystem.Refill(*gameConfig);
    coinsSystem.SpendCoins(gameConfig->LivesRefillCost);
    // Raises the finish event even when no countdown was running, so listeners learn the new
    // count.
    StopCountdown();
}

void CheckForFreeLives::MoreLiveByRewardVideo() {
    AddLife();
}

// The state is raised at once, so a new listener need not wait for the next step. It goes to all
// listeners, earlier ones included, and arrives before the caller has the returned subscription.
LivesSubscription CheckForFreeLives::Subscribe(UpdateCallback updateCallback,
                                               FinishCallback finishCallback) {
    const LivesSubscription subscription{onCountdownUpdated.Add(std::move(updateCallback)),
                                         onCountdownFinished.Add(std::move(finishCallback))};
    const int lives = Lives();
    if (lives < MaxLives()) {
        onCountdownUpdated.Raise(timeSpan, lives);
    } else {
        onCountdownFinished.Raise(lives);
    }
    return subscription;
}

void CheckForFreeLives::Unsubscribe(LivesSubscription subscription) {
    onCountdownUpdated.Remove(subscription.update);
    onCountdownFinished.Remove(subscription.finish);
}

}  // namespace cf::economy
