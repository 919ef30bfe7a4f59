#pragma once

#include "app/bot/bot_board.h"

namespace cf::bot {

enum class PlayOutcome { Playing, Won, Lost };

// A level being played for the bot: the board to look at, and moves made as a player makes them
// (a swipe of the pointer, a powerup button and a tap), each followed by the settling of the
// board. One implementation per game flow.
class PlayTable {
public:
    virtual ~PlayTable() = default;

    // Builds the level and runs until the first move can be made. False when it cannot be
    // played (logged).
    virtual bool Start() = 0;
    virtual BotBoard Look() = 0;
    virtual PlayOutcome Outcome() = 0;
    // Plays the action and runs until the board waits for the player again (or the level is
    // over). False when the board did not come to rest.
    virtual bool Play(const BotAction& action) = 0;
    // The attempt's score so far, and the stars it earns, as the game records them.
    virtual int Score() = 0;
    virtual int Stars() = 0;
    // After a win: the moves left when it was won, before an award turns them into boosters.
    virtual int MovesLeft() = 0;
};

}  // namespace cf::bot
