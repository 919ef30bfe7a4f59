#pragma once

#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/render/canvas.h"
#include "platform/scene/scene.h"
#include "platform/sequence/sequencer.h"
#include "platform/services/game_services.h"
#include "platform/tween/tween_engine.h"
#include "ui/rect_transform.h"
#include "ui/sound_collection.h"

namespace cf::ui {

class PopupLibrary;
class PointerRouter;
class Transition;

// What screens, popups and widgets take references to. The UiShell owns one and keeps it current;
// all of it lives longer than any screen.
struct UiContext {
    // The game's own preferences, random draws, sound player and screen shape.
    GameServices& services;
    scene::Scene& scene;
    tween::TweenEngine& tweens;
    sequence::Sequencer& sequencer;
    audio::AudioDevice& audio;
    PopupLibrary& popups;
    PointerRouter& pointer;
    Transition* transition = nullptr;
    render::Canvas canvas;  // the screen in pixels; the visible canvas follows from it
    // The clips every screen's sound system plays.
    std::vector<SoundCollection> soundCollections;
    float frameDt = 0.0f;  // the current frame's time, for per-frame fades

    Vec2 CanvasSize() const {
        const render::Vec2 size = canvas.VisibleSize();
        return {size.x, size.y};
    }
};

}  // namespace cf::ui
