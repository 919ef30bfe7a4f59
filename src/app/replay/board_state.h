#pragma once

#include <optional>
#include <string>

namespace cf::play {
class GameScreen;
}

namespace cf::replay {

// The board as a replay is judged by: level, size, moves, score, goals, outcome, input flags, the
// armed powerup and every cell, as one line of JSON. None while the screen has no board yet.
std::optional<std::string> BoardState(play::GameScreen& screen);

}  // namespace cf::replay
