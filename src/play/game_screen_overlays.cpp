// The powerup and skip overlays, and how far the board has got (for headless runs).

#include "board/components.h"
#include "board/events.h"
#include "platform/scene/components.h"
#include "play/game_screen.h"
#include "play/powerup_button.h"
#include "systems/booster_resolution_system.h"
#include "systems/player_input_system.h"
#include "systems/powerup_arming.h"
#include "systems/powerup_resolution_system.h"
#include "systems/skip_end_game_system.h"

namespace cf::play {
namespace {

// About 0.86, so the board stays faintly visible under the black dim.
constexpr float kPowerupDimAlpha = 220.0f / 255.0f;
// Next to nothing, yet drawn: the skip layer is there, not seen.
constexpr float kSkipDimAlpha = 1.0f / 255.0f;
constexpr float kOverlayFadeIn = 0.4f;
constexpr float kOverlayFadeOut = 0.3f;

}  // namespace

void GameScreen::SetPowerupSystem(bool enabled) {
    rig_.SetPowerupSystems(enabled);
}

// The old fades are killed before the canvas is shown: a fade-out left running would reach its
// completion and hide the canvas again.
void GameScreen::EnablePowerupOverlay() {
    SetPowerupSystem(true);
    scene::Scene& scene = Scene();
    ui_.tweens.Kill(powerupFade_);
    ui_.tweens.KillTarget(interface_.powerupImage);
    scene.SetActive(interface_.powerupCanvas, true);
    ui_.tweens.Play(tween::FadeTo(interface_.powerupImage, kPowerupDimAlpha, kOverlayFadeIn));
    // This id is kept because the fade-out hangs its completion on the text; the dim's tween is
    // found again through its target.
    powerupFade_ = ui_.tweens.Play(tween::FadeTo(interface_.powerupText, 1.0f, kOverlayFadeIn));
}

// The systems go off at once, but the canvas stays active until the text has faded, so
// IsPowerupOverlayShown stays true for those 0.3 seconds.
void GameScreen::DisablePowerupOverlay() {
    SetPowerupSystem(false);
    ui_.tweens.Kill(powerupFade_);
    ui_.tweens.KillTarget(interface_.powerupImage);
    ui_.tweens.Play(tween::FadeTo(interface_.powerupImage, 0.0f, kOverlayFadeOut));
    // The callback runs later, so it holds its own canvas id and scene pointer; the scene must
    // outlive the tween.
    const scene::ObjectId canvas = interface_.powerupCanvas;
    scene::Scene* scene = &Scene();
    powerupFade_ = ui_.tweens.Play(
        tween::FadeTo(interface_.powerupText, 0.0f, kOverlayFadeOut).OnComplete([scene, canvas] {
            scene->SetActive(canvas, false);
        }));
}

void GameScreen::SetPowerupText(std::string_view text) {
    if (auto* label = Scene().GetComponent<scene::Label>(interface_.powerupText)) {
        label->text = std::string(text);
    }
}

bool GameScreen::IsPowerupOverlayShown() const {
    return Scene().ActiveSelf(interface_.powerupCanvas);
}

void GameScreen::EnableSkipOverlay() {
    Sys().skipEndGame->enabled = true;
    ui_.tweens.Kill(skipFade_);
    ui_.tweens.KillTarget(interface_.skipImage);
    Scene().SetActive(interface_.skipCanvas, true);
    Scene().SetActive(interface_.skipPlate, true);
    ui_.tweens.Play(tween::FadeTo(interface_.skipImage, kSkipDimAlpha, kOverlayFadeIn));
    skipFade_ = ui_.tweens.Play(tween::FadeTo(interface_.skipText, 1.0f, kOverlayFadeIn));
}

void GameScreen::DisableSkipOverlay() {
    Sys().skipEndGame->enabled = false;
    Scene().SetActive(interface_.skipPlate, false);
    ui_.tweens.Kill(skipFade_);
    ui_.tweens.KillTarget(interface_.skipImage);
    ui_.tweens.Play(tween::FadeTo(interface_.skipImage, 0.0f, kOverlayFadeOut));
    const scene::ObjectId canvas = interface_.skipCanvas;
    scene::Scene* scene = &Scene();
    skipFade_ = ui_.tweens.Play(
        tween::FadeTo(interface_.skipText, 0.0f, kOverlayFadeOut).OnComplete([scene, canvas] {
            scene->SetActive(canvas, false);
        }));
}

void GameScreen::SetSkipText(std::string_view text) {
    if (auto* label = Scene().GetComponent<scene::Label>(interface_.skipText)) {
        label->text = std::string(text);
    }
    if (text.empty()) {
        Scene().SetActive(interface_.skipPlate, false);
    }
}

bool GameScreen::IsSkipOverlayShown() const {
    return Scene().ActiveSelf(interface_.skipCanvas);
}

void GameScreen::SetSkipEndGame(bool skip) {
    skipEnabled = skip;
    skipSpeed = skip ? kSkipSpeed : 1.0f;
    ui_.tweens.SetTimeScale(skipSpeed);
    if (skip) {
        SetSkipText("");
    }
}

bool GameScreen::CancelArmedPowerup() {
    const std::optional<board::PowerupType> type =
        systems::CancelArmedPowerup(Sys().powerups, *this);
    if (!type) {
        return false;
    }
    for (const auto& button : powerupButtons) {
        if (button->Type() == *type && button->IsAvailable()) {
            button->RefreshAmount();
        }
    }
    // A cascade still running hands input back itself when it settles.
    if (pregameEnded_ && !rig_.HasPendingRequests() && end_ == AttemptEnd::Playing) {
        Sys().input->Flags().UnlockInput();
    }
    return true;
}

void GameScreen::StopSequences() {
    // Clearing each handle after the stop makes a second call harmless.
    for (sequence::TaskId* task : {&pregame_, &award_}) {
        if (!task->IsNull()) {
            ui_.sequencer.Stop(*task);
            *task = {};
        }
    }
    // The request entity may have been destroyed elsewhere by now, so it is checked before it is
    // destroyed here.
    if (World().IsAlive(skipRequest_)) {
        World().Destroy(skipRequest_);
    }
    skipRequest_ = {};
}

}  // namespace cf::play
