#pragma once

#include <memory>

#include "board/game_configuration.h"
#include "economy/handler_list.h"

namespace cf::prefs {
class Preferences;
}

namespace cf::economy {

// The coin balance, kept in the preferences under "num_coins". One object shared by every screen
// and popup; it outlives them all. The first coin operation or display stores `InitialCoins` when
// the key is absent.
class CoinsSystem {
public:
    // A null configuration is logged and replaced by one of zeros, so the balance still works.
    // `store` is the game's preferences; it outlives the system.
    CoinsSystem(prefs::Preferences& store,
                std::shared_ptr<const board::GameConfiguration> gameConfig);

    // Every gain: level rewards and their doubling by a video.
    void BuyCoins(int amount);
    // Never below 0; callers check the balance first.
    void SpendCoins(int amount);
    // The balance, for a display.
    int GetCoins();

    // Tells the handlers the stored balance again, after something wrote it directly.
    void Refresh() { onCoinsUpdated.Raise(GetCoins()); }

    // Handlers take the new balance.
    HandlerId Subscribe(std::function<void(int)> handler);
    void Unsubscribe(HandlerId id);

    const board::GameConfiguration& GameConfig() const { return *gameConfig_; }
    prefs::Preferences& Prefs() const { return store_; }

private:
    void Store(int balance);

    prefs::Preferences& store_;
    std::shared_ptr<const board::GameConfiguration> gameConfig_;
    HandlerList<int> onCoinsUpdated;
};

}  // namespace cf::economy
