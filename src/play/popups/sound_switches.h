#pragma once

#include <functional>
#include <string>

#include "platform/scene/scene.h"
#include "platform/services/game_services.h"
#include "ui/rect_transform.h"

// The music and sound switches of the pause and settings popups: round buttons whose face shows
// the stored switch (a SpriteSwapper between the _on and _off art).
namespace cf::play::sound_switches {

// Flips "music_enabled" (or "sound_enabled"): with v the stored value, the player is told
// v == 0 and 1 - v is stored. Returns the new value. A switch never stored counts as on.
int ToggleMusic(GameServices& services);
int ToggleSound(GameServices& services);
int StoredMusic(const prefs::Preferences& store);
int StoredSound(const prefs::Preferences& store);

// `kind` is "music" or "sound": button_<kind>_on and button_<kind>_off.
scene::ObjectId CreateSwitchButton(scene::Scene& scene, std::string kind, scene::ObjectId parent,
                                   ui::Vec2 position, std::function<void()> onClick);
// The face for a stored value.
void ShowSwitch(scene::Scene& scene, scene::ObjectId button, int value);

}  // namespace cf::play::sound_switches
