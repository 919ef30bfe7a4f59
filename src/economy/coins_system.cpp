/*
 * Keeps the coin balance in the preferences and reports each change to subscribers, with gains and
 * spends both ending in Store.
 */
#include "economy/coins_system.h"

#include "economy/balance_math.h"
#include "economy/economy_keys.h"
#include "platform/prefs/preferences.h"

namespace cf::economy {

CoinsSystem::CoinsSystem(std::shared_ptr<const board::GameConfiguration> gameConfig)
    : gameConfig_(ConfigOrZeros(std::move(gameConfig), "CoinsSystem")) {}

int CoinsSystem::GetCoins() {
    auto& prefs = cf::prefs::Current();
    if (!prefs.Has(Keys::NumCoins)) {
        prefs.SetInt(Keys::NumCoins, gameConfig_->InitialCoins);
    }
    return prefs.GetInt(Keys::NumCoins);
}

void CoinsSystem::BuyCoins(int amount) {
    // The sum is made in 64 bits, so a large balance plus a large gain cannot overflow int before
    // it is clamped.
    Store(ClampedBalance(std::int64_t{GetCoins()} + amount));
}

void CoinsSystem::SpendCoins(int amount) {
    Store(ClampedBalance(std::int64_t{GetCoins()} - amount));
}

void CoinsSystem::Store(int balance) {
    cf::prefs::Current().SetInt(Keys::NumCoins, balance);
    // Raised after the write, because a handler may read the balance from the preferences again.
    onCoinsUpdated.Raise(balance);
}

HandlerId CoinsSystem::Subscribe(std::function<void(int)> handler) {
    return onCoinsUpdated.Add(std::move(handler));
}

void CoinsSystem::Unsubscribe(HandlerId id) {
    onCoinsUpdated.Remove(id);
}

}  // namespace cf::economy
