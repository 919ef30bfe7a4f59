#pragma once

#include <memory>
#include <optional>

#include "app/bot/play_table.h"
#include "board/game_configuration.h"
#include "board/level_data.h"
#include "play/headless_game.h"

namespace cf::bot {

// A level played through the game as it runs in the window, without one: the game screen with its
// pre-game sequence, its powerup buttons, the end-game award and the popups, fast-forwarded
// between moves. A level ends when the win popup or the out-of-moves popup opens; the bot never
// buys extra moves.
class GameTable final : public PlayTable {
public:
    // `level` is served as its Number's record, so a caller may change its moves. The game's draws
    // start from `seed`.
    GameTable(std::shared_ptr<const board::GameConfiguration> config,
              std::shared_ptr<board::LevelData> level, std::uint64_t seed);

    bool Start() override;
    BotBoard Look() override;
    PlayOutcome Outcome() override;
    bool Play(const BotAction& action) override;
    int Score() override;
    int Stars() override;
    int MovesLeft() override;

    play::HeadlessGame& Game() { return game_; }

private:
    bool Settle();
    void Step(int cell, bool down, bool up);
    // The award spends the moves left after a win; the bot reports them as they were.
    void NoteWin();
    play::GameScreen& Screen();

    std::shared_ptr<const board::GameConfiguration> config_;
    std::shared_ptr<board::LevelData> level_;
    play::HeadlessGame game_;
    std::optional<int> movesAtWin_;
};

}  // namespace cf::bot
