#include "platform/services/game_services.h"

#include <utility>

namespace cf {

GameServicesStore::GameServicesStore(std::uint64_t seed, std::unique_ptr<prefs::Preferences> store)
    : ownedPrefs_(std::move(store)),
      prefs_(ownedPrefs_ ? *ownedPrefs_ : prefs::Current()),
      seed_(seed),
      random_(seed),
      sound_(prefs_),
      services_{.prefs = prefs_, .random = random_, .sound = sound_, .screen = screen_} {}

}  // namespace cf
