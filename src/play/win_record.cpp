#include "play/win_record.h"

#include "economy/coins_system.h"
#include "platform/prefs/preferences.h"

namespace cf::play {

WinResult RecordWin(const board::LevelData& level, int score, persistence::SQLService* sql,
                    economy::CoinsSystem& coins) {
    prefs::Preferences& stored = coins.Prefs();
    RecordLevelUnlock(stored, level.Number);
    const WinResult result = StageWinResult(stored, level, score, sql);
    coins.BuyCoins(result.rewardCoins);
    CommitStoredResults(stored, sql);
    return result;
}

WinResult RecordLaterScore(const board::LevelData& level, int score, const WinResult& atWin,
                           persistence::SQLService* sql, economy::CoinsSystem& coins) {
    if (score <= atWin.score) {
        return atWin;
    }
    const WinResult later = StageWinResult(coins.Prefs(), level, score, sql);
    coins.BuyCoins(later.rewardCoins);
    CommitStoredResults(coins.Prefs(), sql);
    WinResult whole = later;
    // Paid once: the reward of the winning move, or the one the boosters reached.
    whole.rewardCoins = atWin.rewardCoins + later.rewardCoins;
    whole.newHighScore = atWin.newHighScore || later.newHighScore;
    return whole;
}

}  // namespace cf::play
