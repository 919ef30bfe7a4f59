#pragma once

#include <memory>

#include "app/bot/play_table.h"
#include "board/game_configuration.h"
#include "board/level_data.h"
#include "platform/services/game_services.h"
#include "systems/board_session.h"

namespace cf::bot {

// A level played on the headless BoardSession, fast-forwarded between moves. The session ends a
// won level at once: there is no end-game award.
class SessionTable final : public PlayTable {
public:
    // `level` is served as its Number's record, so a caller may change its moves.
    // The session's draws start from `seed`.
    SessionTable(std::shared_ptr<const board::GameConfiguration> config,
                 std::shared_ptr<board::LevelData> level, std::uint64_t seed);

    bool Start() override;
    BotBoard Look() override;
    PlayOutcome Outcome() override;
    bool Play(const BotAction& action) override;
    int Score() override;
    int Stars() override;
    int MovesLeft() override;

    systems::BoardSession& Session() { return session_; }

private:
    bool Settle();
    void Step(int cell, bool down, bool up);

    std::shared_ptr<const board::GameConfiguration> config_;
    std::shared_ptr<board::LevelData> level_;
    GameServicesStore services_;
    systems::BoardSession session_;
};

// Reads the board of a session as the bot sees it.
BotBoard ReadBoard(systems::BoardSession& session, const board::GameConfiguration& config);

}  // namespace cf::bot
