#pragma once

#include "board/game_configuration.h"

namespace cf::prefs {
class Preferences;
}

namespace cf::economy {

// The life count, kept in the preferences under "num_lives". Shared by every screen; it only
// changes the stored count; the screen's CheckForFreeLives keeps the refill timer in step.
// An absent count reads as full (`MaxLives`), as a first start stores it.
class LivesSystem {
public:
    // `store` is the game's preferences; it outlives the system.
    explicit LivesSystem(prefs::Preferences& store) : store_(store) {}

    // One more, at most `MaxLives`.
    void AddLife(const board::GameConfiguration& gameConfig);
    // One less, at least 0.
    void RemoveLife(const board::GameConfiguration& gameConfig);
    // Back to `MaxLives`.
    void Refill(const board::GameConfiguration& gameConfig);

    int GetLives(const board::GameConfiguration& gameConfig) const;
    prefs::Preferences& Prefs() const { return store_; }

private:
    prefs::Preferences& store_;
};

}  // namespace cf::economy
