#include "play/popups/win_popup.h"

#include "online/share_social.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "ui/base_screen.h"
#include "ui/burst_effect.h"
#include "ui/confetti.h"
#include "ui/popup_kit.h"

namespace cf::play {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

constexpr EndGameLayout kLayout{
    .contentSize = {1040, 1480}, .goalsY = -60, .scoreY = 130, .rewardY = -250};

struct StarPlace {
    ui::Vec2 position;
    float size;
};
// The middle star stands higher and larger.
constexpr StarPlace kStars[3] = {{{-270, 440}, 200}, {{0, 490}, 240}, {{270, 440}, 200}};
constexpr float kButtonsY = -470.0f;
constexpr float kButtonSpread = 200.0f;
// With a step of 0.3 the three stars begin at 0.35, 0.65 and 0.95 seconds. Each grows for 0.35, so
// the next one begins 0.05 before the previous has landed, and the last lands at 1.3.
constexpr float kStarDelay = 0.35f;  // after the popup has grown in
constexpr float kStarStep = 0.3f;

}  // namespace

WinPopup::WinPopup(ui::UiContext& ui, scene::ObjectId root, const LevelPopupServices& services)
    : EndGamePopup(ui, root, services, kLayout),
      coinsSystem(services.coinsSystem),
      gameAds(online::GameAds::instance()) {
    scene::Scene& scene = GetScene();
    scene::ObjectId* stars[3] = {&star1, &star2, &star3};
    scene::ObjectId* particles[3] = {&star1Particles, &star2Particles, &star3Particles};
    for (int i = 0; i < 3; ++i) {
        const RectTransform place =
            RectTransform::Fixed({kStars[i].size, kStars[i].size}, kStars[i].position);
        const std::string n = std::to_string(i + 1);
        kit::CreatePicture(scene, "StarSlot" + n, content_, place, disabledStarSprite);
        *stars[i] = kit::CreatePicture(scene, "Star" + n, content_, place, "popup_star_filled");
        *particles[i] = ui::CreateBurst(scene, "Star" + n + "Particles", content_,
                                        kStars[i].position, "particle_sparkle");
        stars_.starList.push_back(*stars[i]);
        starParticles_.starList.push_back(*particles[i]);
    }

    highScoreObj =
        kit::CreatePicture(scene, "HighScore", content_, RectTransform::Fixed({448, 128}, {0, 275}),
                           "ribbon_high_score");
    kit::CreateLabel(scene, "Label", highScoreObj, RectTransform::Fixed({300, 64}, {0, 10}),
                     "New best!", kit::kSmallSize, kit::kWhite);
    kit::SetShown(scene, highScoreObj, false);

    kit::CreateRoundButton(scene, "replay", content_, {24, -24}, "replay",
                           [this] { OnReplayButtonPressed(); }, {0.0f, 1.0f});
    watchButton = kit::CreateTextButton(
        scene, "watch", content_, RectTransform::Fixed({360, 128}, {-kButtonSpread, kButtonsY}),
        kit::ButtonColor::Orange, "x2", [this] { OnDoubleCoinButtonPressed(); }, "icon_video");
    continueButton = kit::CreateTextButton(
        scene, "continue", content_, RectTransform::Fixed({360, 128}, {kButtonSpread, kButtonsY}),
        kit::ButtonColor::Green, "Continue", [this] { OnCloseButtonPressed(); });
    kit::CreateTextButton(scene, "share", content_,
                          RectTransform::Fixed({300, 100}, {0, kButtonsY - 150}),
                          kit::ButtonColor::Grey, "Share", [] { OnShareButtonPressed(); });
    confetti = ui::CreateConfetti(
        scene, "Confetti", content_, {kLayout.contentSize.x, kLayout.contentSize.y},
        {"confetti_pink", "confetti_yellow", "confetti_blue", "confetti_green"});
}

void WinPopup::OnShareButtonPressed() {
    if (online::ShareSocial::instance) {
        online::ShareSocial::instance->Share();
    } else {
        log::Info("share: not available in this run");
    }
}

void WinPopup::SetStars(int stars) {
    // The count becomes the index of the last star shown: 3 gives 2, and 0 gives -1, which shows
    // none.
    stars_.SetYellowStar(GetScene(), stars - 1);
    starParticles_.SetYellowStar(GetScene(), stars - 1);
}

void WinPopup::SetHighScore() {
    kit::SetShown(GetScene(), highScoreObj, true);
}

void WinPopup::Start() {
    EndGamePopup::Start();
    if (!Exists()) {
        return;
    }
    ui::PlayConfetti(ui_, confetti);
    if (rewardCoins_ > 0) {
        EndGamePopup::SetReward(0);
        const int target = rewardCoins_;
        countUp_ = ui_.tweens.Play(
            tween::FloatTo(
                0.0f, static_cast<float>(target), kCountUpSeconds,
                [this](float shown) { EndGamePopup::SetReward(static_cast<int>(shown + 0.5f)); },
                rewardText)
                .SetEase(tween::Ease::OutQuad)
                .OnComplete([this] { EndGamePopup::SetReward(rewardCoins_); }));
    }
    // The stars earned land one after another, each with its sparkles.
    scene::Scene& scene = GetScene();
    for (std::size_t i = 0; i < stars_.starList.size(); ++i) {
        const scene::ObjectId star = stars_.starList[i];
        if (!scene.ActiveSelf(star)) {
            continue;
        }
        const scene::ObjectId burst = starParticles_.starList[i];
        scene.SetLocalScale(star, {0.0f, 0.0f, 1.0f});
        ui::UiContext* context = &ui_;
        ui_.tweens.Play(tween::ScaleTo(star, 1.0f, 0.35f)
                            .SetDelay(kStarDelay + kStarStep * static_cast<float>(i))
                            .SetEase(tween::Ease::OutBack)
                            .OnComplete([context, burst] { ui::PlayBurst(*context, burst); }));
    }
}

void WinPopup::SetReward(int coins) {
    rewardCoins_ = coins;
    EndGamePopup::SetReward(coins);
    if (coins <= 0) {
        WithdrawDoubleOffer();
    }
}

void WinPopup::WithdrawDoubleOffer() {
    scene::Scene& scene = GetScene();
    kit::SetShown(scene, watchButton, false);
    if (auto* rect = scene.GetComponent<RectTransform>(continueButton)) {
        rect->anchoredPosition.x = 0.0f;
        ui::Layout(scene, continueButton, {});
    }
}

void WinPopup::OnDoubleCoinButtonPressed() {
    reward_.Start(
        gameAds, "Watch for double coins", [this] { OnRewardDone(); },
        [this] { OnRewardFailed(); });
}

void WinPopup::FinishCountUp() {
    ui_.tweens.Kill(countUp_);
    countUp_ = {};
    EndGamePopup::SetReward(rewardCoins_);
}

void WinPopup::OnRewardDone() {
    FinishCountUp();
    const int reward = DoubleReward();
    rewardCoins_ += reward;
    if (coinsSystem) {
        coinsSystem->BuyCoins(reward);
    }
    WithdrawDoubleOffer();
}

void WinPopup::OnRewardFailed() {
    // With no parent screen a failed video passes silently. The watch button stays, so the player
    // can try again.
    if (ParentScreen) {
        ParentScreen->OpenPopup<ui::Popup>(std::string(popup_names::Connection), {}, false);
    }
}

}  // namespace cf::play
