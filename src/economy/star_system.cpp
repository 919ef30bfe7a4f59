#include "economy/star_system.h"

#include <cstdint>

#include "economy/balance_math.h"
#include "economy/economy_keys.h"
#include "platform/prefs/preferences.h"

namespace cf::economy {

int StarSystem::GetStars() {
    auto& prefs = store_;
    if (!prefs.Has(Keys::PlayerStars)) {
        prefs.SetInt(Keys::PlayerStars, 0);
    }
    return prefs.GetInt(Keys::PlayerStars);
}

void StarSystem::EarnStars(int amount) {
    // Summed in 64 bits, so a large amount cannot overflow int before ClampedBalance sees the
    // result.
    Store(ClampedBalance(std::int64_t{GetStars()} + amount));
}

void StarSystem::SpendStars(int amount) {
    Store(ClampedBalance(std::int64_t{GetStars()} - amount));
}

void StarSystem::Store(int balance) {
    store_.SetInt(Keys::PlayerStars, balance);
    onStarsUpdated.Raise(balance);
}

HandlerId StarSystem::Subscribe(std::function<void(int)> handler) {
    return onStarsUpdated.Add(std::move(handler));
}

void StarSystem::Unsubscribe(HandlerId id) {
    onStarsUpdated.Remove(id);
}

}  // namespace cf::economy
