// The idle hint: after a while with nothing to do on a settled board, the longest chain there
// gently pulses until the player touches the board or anything else takes over.
#include "board/piece_looks.h"
#include "play/game_screen.h"
#include "systems/level_creation_system.h"
#include "systems/longest_chain.h"
#include "systems/player_input_system.h"
#include "tutorials/game_tutorial.h"

namespace cf::play {

namespace {

constexpr double kPulsePeriod = 1.2;
constexpr float kPulseGrowth = 0.1f;  // of the tile's own scale, at the top of a pulse
// Background: a waiting hint must not keep a headless run from coming to rest.
const sequence::TaskOptions kHintTask{.background = true, .name = "GameScreen: idle hint"};

}  // namespace

bool GameScreen::CanShowHint() const {
    return levelData != nullptr && pregameEnded_ && !isPlayingTutorial &&
           !tutorial_->PlayingTutorial() && !Sys().input->Flags().IsInputLocked() &&
           !HasOpenPopup() && end_ == AttemptEnd::Playing && ArmedPowerup() == nullptr &&
           IsBoardSettled();
}

void GameScreen::UpdateIdleHint() {
    const bool touched = boardPointer_.wentDown || boardPointer_.held;
    if (touched || !CanShowHint()) {
        StopHint();
        return;
    }
    if (hintTimer_.IsNull() && hintTiles_.empty()) {
        hintTimer_ = ui_.sequencer.After(
            kHintAfterIdle,
            [this] {
                hintTimer_ = {};
                ShowHint();
            },
            kHintTask);
    }
}

void GameScreen::ShowHint() {
    const systems::ChainGrid grid = systems::ReadChainGrid(Board(), World(), Scene());
    hintCells_ = systems::LongestChain(grid);
    scene::Scene& scene = Scene();
    for (const int cell : hintCells_) {
        const scene::ObjectId tile = Board().TileGos[static_cast<std::size_t>(cell)];
        hintTiles_.push_back(tile);
        hintScales_.push_back(scene.LocalScale(tile));
    }
    if (!hintTiles_.empty()) {
        PulseHint();
    }
}

void GameScreen::PulseHint() {
    const float tilePixels = board::looks::kCellSize * MainCamera().PixelsPerUnit();
    hintWave_ =
        HintPulse{.period = kPulsePeriod, .levels = HintPulse::LevelsFor(tilePixels, kPulseGrowth)};
    NextHintStep();
}

// A timer to each step rather than one every frame: frames between steps would only repeat
// the last one, and a settled board should let the window sleep between them.
void GameScreen::NextHintStep() {
    hintPulse_ = ui_.sequencer.After(
        hintWave_.SecondsToNextStep(),
        [this] {
            hintWave_.Step();
            ScaleHintTiles(1.0f + kPulseGrowth * static_cast<float>(hintWave_.Amount()));
            NextHintStep();
        },
        kHintTask);
}

void GameScreen::ScaleHintTiles(float factor) {
    scene::Scene& scene = Scene();
    for (std::size_t i = 0; i < hintTiles_.size(); ++i) {
        if (scene.IsAlive(hintTiles_[i])) {
            scene.SetLocalScale(hintTiles_[i], hintScales_[i] * factor);
        }
    }
}

void GameScreen::StopHint() {
    if (!hintTimer_.IsNull()) {
        ui_.sequencer.Stop(hintTimer_);
        hintTimer_ = {};
    }
    if (hintTiles_.empty()) {
        return;
    }
    ui_.sequencer.Stop(hintPulse_);
    hintPulse_ = {};
    ScaleHintTiles(1.0f);
    hintTiles_.clear();
    hintScales_.clear();
    hintCells_.clear();
}

}  // namespace cf::play
