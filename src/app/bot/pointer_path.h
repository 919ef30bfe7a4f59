#pragma once

#include <functional>
#include <vector>

#include "board/enums.h"
#include "platform/input/pointer.h"
#include "platform/prefs/preferences.h"
#include "platform/render/geometry.h"

namespace cf::bot {

// The pointer of one frame at a screen point.
input::PointerState PointerAt(render::Vec2 point, bool down, bool up);

// One frame of the pointer over a board cell.
using PointerStep = std::function<void(int cell, bool down, bool up)>;

// A chain as a finger draws it: pressed on the first cell, dragged over the rest, released on
// the last.
void SwipeCells(const std::vector<int>& cells, const PointerStep& step);

// A powerup's target: pressed and released on the cell.
void TapCell(int cell, const PointerStep& step);

// The in-level button pays one unit; the bot is given one to pay with.
void GiveOnePowerup(prefs::Preferences& stored, board::PowerupType powerup);

}  // namespace cf::bot
