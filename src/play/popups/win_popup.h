#pragma once

#include <string>

#include "online/game_ads.h"
#include "online/reward_request.h"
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
    economy::CoinsSystem* coinsSystem = nullptr;
    online::GameAds* gameAds = nullptr;

private:
    void OnRewardDone();
    void OnRewardFailed();

    ui::StarEffect stars_;
    ui::StarEffect starParticles_;
    online::RewardRequest reward_;
};

}  // namespace cf::play
