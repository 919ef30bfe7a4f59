#include "play/win_record.h"

#include "economy/coins_system.h"

namespace cf::play {

WinResult RecordWin(const board::LevelData& level, int score, persistence::SQLService* sql,
                    economy::CoinsSystem& coins) {
    RecordLevelUnlock(level.Number);
    const WinResult result = StageWinResult(level, score, sql);
    coins.BuyCoins(result.rewardCoins);
    CommitStoredResults(sql);
    return result;
}

WinResult RecordLaterScore(const board::LevelData& level, int score, const WinResult& atWin,
                           persistence::SQLService* sql, economy::CoinsSystem& coins) {
    if (score <= atWin.score) {
        return atWin;
    }
    const WinResult later = StageWinResult(level, score, sql);
    coins.BuyCoins(later.rewardCoins);
    CommitStoredResults(sql);
    WinResult whole = later;
    // Paid once: the reward of the winning move, or the one the boosters reached.
    whole.rewardCoins = atWin.rewardCoins + later.rewardCoins;
    whole.newHighScore = atWin.newHighScore || later.newHighScore;
    return whole;
}

}  // namespace cf::play
