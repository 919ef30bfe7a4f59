#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/sound_player.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "platform/render/geometry.h"

namespace cf {

// One game's own services: its stored progress and switches, its random draws, where its sounds
// go and the shape of its screen. Whoever builds a game owns them (a GameServicesStore) and
// passes this down through the contexts, so two games in one process, even on one thread, never
// see each other's writes, draws or sounds. All of it outlives the game that uses it.
struct GameServices {
    prefs::Preferences& prefs;
    random::Generator& random;
    audio::SoundPlayer& sound;
    // The screen in pixels: 1080 × 1920 until the window or the simulator says otherwise.
    render::ScreenSize& screen;
};

// Owns one game's services: the given store (in memory when none), a generator started from
// `seed`, a sound player with no sink yet, and a 1080 × 1920 screen.
class GameServicesStore {
public:
    explicit GameServicesStore(std::uint64_t seed = 0,
                               std::unique_ptr<prefs::Preferences> store = nullptr);
    // On a store the caller keeps, which outlives this one.
    GameServicesStore(std::uint64_t seed, prefs::Preferences& store);
    GameServicesStore(const GameServicesStore&) = delete;
    GameServicesStore& operator=(const GameServicesStore&) = delete;

    GameServices& Services() { return services_; }
    prefs::Preferences& Prefs() { return prefs_; }
    random::Generator& Random() { return random_; }
    audio::SoundPlayer& Sound() { return sound_; }
    // The seed the generator started from, so a run can log it and be replayed.
    std::uint64_t Seed() const { return seed_; }

private:
    std::unique_ptr<prefs::Preferences> ownedPrefs_;
    prefs::Preferences& prefs_;
    std::uint64_t seed_;
    random::Generator random_;
    audio::SoundPlayer sound_;
    render::ScreenSize screen_{1080, 1920};
    GameServices services_;
};

}  // namespace cf
