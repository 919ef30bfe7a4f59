#pragma once

#include "app/bot/bot_board.h"
#include "app/bot/play_table.h"
#include "board/board_arrays.h"
#include "board/game_configuration.h"
#include "board/level_data.h"
#include "platform/ecs/world.h"
#include "platform/input/pointer.h"
#include "platform/scene/scene.h"
#include "systems/board_rig.h"
#include "systems/board_session.h"
#include "systems/hud/goals_widget.h"

namespace cf::bot {

// Where a level in play keeps what the bot looks at; the game screen and the headless session
// both have these.
struct BoardSources {
    const ecs::World& world;
    const scene::Scene& scene;
    const board::BoardArrays& board;
    const systems::GoalsWidget& goals;
    int movesLeft = 0;
    int score = 0;
    const board::LevelData* level = nullptr;  // for the powerups it offers
    const board::GameConfiguration& config;
};

BotBoard ReadBoard(const BoardSources& sources);
// The board of a level played on `rig`, the game screen's or the headless session's.
BotBoard ReadBoard(const systems::BoardRig& rig, const board::LevelData* level,
                   const board::GameConfiguration& config);

// The pointer over a cell of the rig's board.
input::PointerState PointerAtCell(const systems::BoardRig& rig, int cell, bool down, bool up);

PlayOutcome OutcomeOf(systems::PlayState state);

}  // namespace cf::bot
