#pragma once

#include <functional>

#include "economy/handler_list.h"

namespace cf::prefs {
class Preferences;
}

namespace cf::economy {

// The star balance, kept in the preferences under "player_stars" (0 when first touched). Shared
// by every screen. The win popup raises "player_stars" directly, without telling the handlers.
class StarSystem {
public:
    // `store` is the game's preferences; it outlives the system.
    explicit StarSystem(prefs::Preferences& store) : store_(store) {}

    void EarnStars(int amount);
    // Never below 0.
    void SpendStars(int amount);
    // The balance, for a display.
    int GetStars();

    // Tells the handlers the stored balance again, after something wrote it directly.
    void Refresh() { onStarsUpdated.Raise(GetStars()); }

    // Handlers take the new balance.
    prefs::Preferences& Prefs() const { return store_; }

    HandlerId Subscribe(std::function<void(int)> handler);
    void Unsubscribe(HandlerId id);

private:
    void Store(int balance);

    prefs::Preferences& store_;
    HandlerList<int> onStarsUpdated;
};

}  // namespace cf::economy
