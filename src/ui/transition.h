#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/components.h"
#include "platform/scene/scene.h"
#include "platform/sequence/routine.h"
#include "platform/sequence/sequencer.h"
#include "ui/popup.h"
#include "ui/ui_context.h"

namespace cf::ui {

class ScreenManager;

// On the "Transition" object of a running change of screen: where it goes and how it looks.
struct TransitionState {
    std::string scene;
    float duration = 1.0f;
    scene::Rgba color{0.0f, 0.0f, 0.0f, 1.0f};
};

// Changes screen behind a colour fade: the colour covers the screen over half the duration, a
// loading indicator shows while the next screen loads, and the colour clears over the other half.
// It all happens on a layer drawn over everything (and catching the pointer) that survives the
// change and goes when the fade has cleared.
class Transition {
public:
    static constexpr std::string_view LayerName = "TransitionCanvas";
    static constexpr std::string_view LoadingPopupName = "Popups/Loading";
    static constexpr int LayerSortingOrder = 1000;

    Transition(UiContext& ui, ScreenManager& screens);
    ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    scene::ObjectId canvasObject;  // the layer, while a transition runs
    scene::ObjectId overlay;       // the colour image of the running transition

    // Starts a transition to the screen `scene`. While one runs, another request is logged and
    // ignored: the layer already blocks the pointer, so only code can ask twice.
    void LoadLevel(std::string scene, float duration, scene::Rgba color);
    bool IsRunning() const;
    // The indicator while it shows, else null.
    Popup* LoadingIndicator() const { return loading_.get(); }

    // Once per frame, before timed sequences run: the loading indicator's frame.
    void Update(float dt);
    // After a change of screen size.
    void Relayout();

private:
    sequence::Routine Fade(std::string scene, float duration, scene::Rgba color);
    scene::ObjectId CreateLayer();
    void SetOverlayAlpha(float alpha);
    void ShowLoadingIndicator();
    void HideLoadingIndicator();
    void Finish();

    UiContext& ui_;
    ScreenManager& screens_;
    std::unique_ptr<Popup> loading_;
    sequence::TaskId run_;
    std::string target_;
};

// How long the game's own changes of screen take, both fades together: short enough that a press
// reaches the next screen's input within half a second, loading included.
inline constexpr float kScreenChangeSeconds = 0.3f;

// A setting on a button or screen: where it leads. PerformTransition asks the shell's Transition.
struct ScreenTransition {
    std::string Scene = "<Insert scene name>";
    float Duration = 1.0f;
    scene::Rgba Color{0.0f, 0.0f, 0.0f, 1.0f};
    Transition* transition = nullptr;  // the shell's; set when the setting is made

    void PerformTransition() const;
};

}  // namespace cf::ui
