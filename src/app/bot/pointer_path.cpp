#include "app/bot/pointer_path.h"

#include <string>

#include "platform/prefs/preferences.h"
#include "systems/powerup_arming.h"

namespace cf::bot {

input::PointerState PointerAt(render::Vec2 point, bool down, bool up) {
    input::PointerState pointer;
    pointer.x = point.x;
    pointer.y = point.y;
    pointer.wentDown = down;
    // The pointer counts as held on press and drag frames and is let go on the release frame.
    pointer.held = !up;
    pointer.wentUp = up;
    return pointer;
}

void SwipeCells(const std::vector<int>& cells, const PointerStep& step) {
    if (cells.empty()) {
        return;
    }
    // Three cells make four frames: press on the first, drags over the second and third, then a
    // release on the third.
    step(cells.front(), true, false);
    for (std::size_t i = 1; i < cells.size(); ++i) {
        step(cells[i], false, false);
    }
    step(cells.back(), false, true);
}

void TapCell(int cell, const PointerStep& step) {
    step(cell, true, false);
    step(cell, false, true);
}

void GiveOnePowerup(prefs::Preferences& stored, board::PowerupType powerup) {
    const std::string owned = systems::OwnedPowerupKey(powerup);
    stored.SetInt(owned, stored.GetInt(owned) + 1);
}

}  // namespace cf::bot
