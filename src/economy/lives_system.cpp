#include "economy/lives_system.h"

#include "economy/economy_keys.h"
#include "platform/prefs/preferences.h"

namespace cf::economy {

int LivesSystem::GetLives(const board::GameConfiguration& gameConfig) const {
    return store_.GetInt(Keys::NumLives, gameConfig.MaxLives);
}

void LivesSystem::AddLife(const board::GameConfiguration& gameConfig) {
    const int lives = GetLives(gameConfig);
    store_.SetInt(Keys::NumLives, lives >= gameConfig.MaxLives ? gameConfig.MaxLives : lives + 1);
}

void LivesSystem::RemoveLife(const board::GameConfiguration& gameConfig) {
    const int lives = GetLives(gameConfig);
    store_.SetInt(Keys::NumLives, lives <= 0 ? 0 : lives - 1);
}

void LivesSystem::Refill(const board::GameConfiguration& gameConfig) {
    store_.SetInt(Keys::NumLives, gameConfig.MaxLives);
}

}  // namespace cf::economy
