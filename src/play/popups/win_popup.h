#pragma once

#include <string>

#include "online/game_ads.h"
#include "online/reward_request.h"
#include "platform/tween/tween.h"
#include "play/popups/end_game_popup.h"
#include "ui/star_effect.h"

namespace cf::play {

// The level won: stars, score with the new-best mark, the coin reward, doubling it once with a
// rewarded video, replay and continue (back to the level map).
class WinPopup final : public EndGamePopup, public WinPopupApi {
public:
    WinPopup(ui::UiContext& ui, scene::ObjectId root, const LevelPopupServices& services);

    // k of the three stars and their effects stay shown; the others hide.
    void SetStars(int stars) override;
    // Shows the new-best mark.
    void SetHighScore() override;
    // Shows the reward; the video to double it is offered only when there is something to
    // double.
    void SetReward(int coins) override;
    // The celebration when it opens: the stars land, confetti rains and the reward counts up
    // from 0.
    // Asks for a video; watched to the end, the reward is doubled and paid again.
    void OnDoubleCoinButtonPressed();
    // A screenshot of the popup, once drawn, to the cache folder and the desktop's viewer.
    static void OnShareButtonPressed();

    void Start() override;

    scene::ObjectId star1, star2, star3;
    scene::ObjectId highScoreObj;
    scene::ObjectId star1Particles, star2Particles, star3Particles;
    std::string disabledStarSprite = "popup_star_empty";
    scene::ObjectId watchButton;
    scene::ObjectId continueButton;
    scene::ObjectId confetti;
    static constexpr float kCountUpSeconds = 0.9f;
    economy::CoinsSystem* coinsSystem = nullptr;
    online::GameAds* gameAds = nullptr;

private:
    void OnRewardDone();
    void OnRewardFailed();
    // Hides the video offer and centres Continue.
    void WithdrawDoubleOffer();
    // Shows the whole reward at once (a count still running ends).
    void FinishCountUp();

    ui::StarEffect stars_;
    ui::StarEffect starParticles_;
    online::RewardRequest reward_;
    int rewardCoins_ = 0;
    tween::TweenId countUp_;
};

}  // namespace cf::play
