#pragma once

#include <memory>
#include <string_view>

#include "board/board_context.h"
#include "board/game_configuration.h"
#include "board/level_data.h"
#include "platform/input/pointer.h"
#include "platform/render/camera.h"
#include "platform/scene/object_id.h"

namespace cf::systems {

class InLevelTutorial;

// What the board systems need from the screen that plays the level. The game screen implements
// it; so does the headless BoardSession. Systems keep the reference they get in Initialize, so the
// implementation outlives them.
class GameScreenLink {
public:
    virtual ~GameScreenLink() = default;

    // World, scene, pools, tweens, sequencer, the input flags and the result-event log.
    virtual const board::BoardContext& Context() const = 0;
    board::TilePools& GetTilePools() const { return Context().tilePools; }
    board::ParticlePools& GetParticlePools() const { return Context().particlePools; }
    // The game's preferences, generator and sound player.
    GameServices& Services() const { return Context().services; }

    // 1, or faster while the end-game award is being skipped; board animations divide by it.
    virtual float SkipSpeed() const = 0;
    virtual bool IsPlayingEndGameSequence() const = 0;

    // The end of a level, decided on a settled board by CheckWinConditionSystem. OnPlayerWon and
    // OnPlayerLost ignore repeats within one attempt. AdvanceEndGameSequence sets off the award's
    // next booster or, with none left, ends the award; SetSkipEndGame(true) hurries the award.
    virtual void OnPlayerWon() = 0;
    virtual void OnPlayerLost() = 0;
    virtual void AdvanceEndGameSequence() = 0;
    virtual void SetSkipEndGame(bool skip) = 0;
    virtual bool GetSkipEndGame() const = 0;

    // Input is ignored while any popup is open.
    virtual bool HasOpenPopup() const = 0;
    // Template of one segment of the chain's line.
    virtual scene::ObjectId SelectionLine() const = 0;
    virtual render::Camera& MainCamera() = 0;
    // The primary pointer as seen in this frame.
    virtual const input::PointerState& Pointer() const = 0;
    virtual InLevelTutorial& Tutorial() = 0;
    virtual const board::GameConfiguration& GameConfig() const = 0;
    // The record of level `number`, shared for the run; null when there is none (logged).
    virtual std::shared_ptr<board::LevelData> LoadLevel(int number) = 0;

    // The powerup overlay. Enabling it switches the powerup systems on (SetPowerupSystems) and
    // shows the dimming image and prompt; disabling switches them off and fades it out.
    virtual void EnablePowerupOverlay() = 0;
    virtual void DisablePowerupOverlay() = 0;
    virtual void SetPowerupText(std::string_view text) = 0;
    // Takes back the powerup that is armed and still waits for its tap: the one paid for it is
    // returned, the overlay closes and input comes back. False when none can be taken back.
    virtual bool CancelArmedPowerup() = 0;

protected:
    GameScreenLink() = default;
    GameScreenLink(const GameScreenLink&) = default;
    GameScreenLink& operator=(const GameScreenLink&) = default;
};

}  // namespace cf::systems
