#include "platform/services/game_services.h"

#include <utility>

namespace cf {

GameServicesStore::GameServicesStore(std::uint64_t seed, std::unique_ptr<prefs::Preferences> store)
    : ownedPrefs_(store ? std::move(store) : std::make_unique<prefs::Preferences>()),
      prefs_(*ownedPrefs_),
      seed_(seed),
      random_(seed),
      sound_(prefs_),
      services_{.prefs = prefs_, .random = random_, .sound = sound_, .screen = screen_} {}

GameServicesStore::GameServicesStore(std::uint64_t seed, prefs::Preferences& store)
    : prefs_(store),
      seed_(seed),
      random_(seed),
      sound_(prefs_),
      services_{.prefs = prefs_, .random = random_, .sound = sound_, .screen = screen_} {}

}  // namespace cf
