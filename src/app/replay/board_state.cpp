#include "app/replay/board_state.h"

#include "app/sim/state_dump.h"
#include "play/game_screen.h"

namespace cf::replay {

std::optional<std::string> BoardState(play::GameScreen& screen) {
    if (!screen.Level() || screen.Board().CellCount() == 0) {
        return std::nullopt;
    }
    // No result events: they are the window's state file's to take.
    return sim::DumpState(screen, {});
}

}  // namespace cf::replay
