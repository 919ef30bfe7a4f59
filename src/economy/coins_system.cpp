#include "economy/coins_system.h"

#include "economy/balance_math.h"
#include "economy/economy_keys.h"
#include "platform/prefs/preferences.h"

namespace cf::economy {

CoinsSystem::CoinsSystem(prefs::Preferences& store,
                         std::shared_ptr<const board::GameConfiguration> gameConfig)
    : store_(store), gameConfig_(ConfigOrZeros(std::move(gameConfig), "CoinsSystem")) {}

int CoinsSystem::GetCoins() {
    auto& prefs = store_;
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
    store_.SetInt(Keys::NumCoins, balance);
    onCoinsUpdated.Raise(balance);
}

HandlerId CoinsSystem::Subscribe(std::function<void(int)> handler) {
    return onCoinsUpdated.Add(std::move(handler));
}

void CoinsSystem::Unsubscribe(HandlerId id) {
    onCoinsUpdated.Remove(id);
}

}  // namespace cf::economy
