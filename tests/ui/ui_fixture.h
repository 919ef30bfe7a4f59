#pragma once

#include <memory>
#include <string>

#include "platform/audio/headless_audio.h"
#include "platform/frame/engine.h"
#include "platform/prefs/preferences.h"
#include "platform/services/game_services.h"
#include "ui/base_screen.h"
#include "ui/elements.h"
#include "ui/popup_library.h"
#include "ui/ui_shell.h"

namespace cf::ui::testing {

constexpr float kFrame = 1.0f / 60.0f;

// A popup with a 400 x 400 box in the middle that catches taps; the rest of the screen is its
// panel's. Notes what the opener wrote before the first frame.
class NotePopup : public Popup {
public:
    NotePopup(UiContext& ui, scene::ObjectId root) : Popup(ui, root) {
        box = CreateImage(GetScene(), "Box", root, RectTransform::Fixed({400.0f, 400.0f}), Image{});
    }
    void Start() override {
        valueAtOpen = value;
        Popup::Start();
    }

    scene::ObjectId box;
    int value = 0;
    int valueAtOpen = -1;
};

// The engine, a headless audio device and the interface shell, run frame by frame as the game
// runs them, on a screen the size of the reference canvas (one pixel per canvas unit).
class UiFixture {
public:
    prefs::Preferences& Prefs() { return services.Prefs(); }
    UiFixture()
        : shell(services.Services(), engine.scene, engine.tweens, engine.sequencer, audio,
                {1280, 1920}) {
        hooks.updateScreens = [this](float dt) { shell.Update(dt, engine.pointer); };
    }

    void Step(float dt = kFrame) {
        frame::RunFrame(engine, dt, hooks);
        engine.pointer.wentDown = false;
        engine.pointer.wentUp = false;
    }
    void RunFor(double seconds) {
        for (double t = 0.0; t + 1e-9 < seconds; t += kFrame) {
            Step();
        }
    }

    // Each runs one frame with the pointer at a canvas point.
    void PressAt(Vec2 canvasPoint) {
        MoveTo(canvasPoint);
        engine.pointer.wentDown = true;
        engine.pointer.held = true;
        Step();
    }
    void DragTo(Vec2 canvasPoint) {
        MoveTo(canvasPoint);
        Step();
    }
    void Release() {
        engine.pointer.held = false;
        engine.pointer.wentUp = true;
        Step();
    }
    void TapAt(Vec2 canvasPoint) {
        PressAt(canvasPoint);
        Release();
    }

    // Registers `name` as a plain BaseScreen and opens it.
    BaseScreen& OpenScreen(const std::string& name, int loadFrames = 1) {
        shell.Screens().Register(
            name, [name](UiContext& ui) { return std::make_unique<BaseScreen>(ui, name); },
            loadFrames);
        shell.Manager().Open(name);
        return *shell.Manager().Current();
    }

    void RegisterNotePopup(const std::string& name, int loadFrames = 1, bool animated = false) {
        shell.Popups().Register(
            name,
            [animated](UiContext& ui, scene::ObjectId parent) {
                const scene::ObjectId root =
                    CreateElement(ui.scene, "NotePopup", parent, RectTransform::Stretch());
                if (animated) {
                    ui.scene.AddComponent(root, scene::Animator{});
                }
                return std::unique_ptr<Popup>(std::make_unique<NotePopup>(ui, root));
            },
            loadFrames);
    }

    // The game's own services: a fresh in-memory store, a generator seeded with 0.
    GameServicesStore services;
    frame::Engine engine;
    audio::HeadlessAudioDevice audio;
    UiShell shell;
    frame::FrameHooks hooks;

private:
    void MoveTo(Vec2 canvasPoint) {
        const render::Vec2 screen = shell.Context().canvas.CanvasToScreen(canvasPoint);
        engine.pointer.x = screen.x;
        engine.pointer.y = screen.y;
    }
};

}  // namespace cf::ui::testing
