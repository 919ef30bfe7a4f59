#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/preferences.h"
#include "platform/render/geometry.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween_engine.h"
#include "tutorials/tutorial_overlay.h"

namespace cf::ui {
class BaseScreen;
}

namespace cf::tutorials {

// The step a controller shows, as drivers see it.
struct TutorialView {
    std::string controller{};             // "MainTutorial", "LevelTutorial", "GameTutorial"
    std::string step{};                   // the step's operation name ("TutFirst")
    std::optional<std::string> text{};    // the bubble's text while the bubble shows
    std::optional<std::string> target{};  // the control pointed at, as `press` names it
};

// What every tutorial controller shares: its overlay, the stored step flags and the global tween
// time scale, which the in-level tutorial raises to hurry a step. The scene and the tween engine
// must outlive the controller.
class TutorialFlow {
public:
    // `baseScreen` is the screen the tutorial belongs to (null where no screen exists); `store`
    // is the game's preferences, where the step flags live.
    TutorialFlow(prefs::Preferences& store, scene::Scene& scene, tween::TweenEngine& tweens,
                 TutorialOverlay overlay, ui::BaseScreen* baseScreen);
    virtual ~TutorialFlow() = default;
    TutorialFlow(const TutorialFlow&) = delete;
    TutorialFlow& operator=(const TutorialFlow&) = delete;

    // Hides the overlay's children, turns the hand back upright, the control frames back to their
    // size, and time back to normal speed.
    void DisableTutorialObjects();
    // Stores "tut_" + name = 1.
    void SetTutStatus(std::string_view name);
    // The developer switch: when set, no controller starts a tutorial as its screen starts.
    bool TutorialsSwitchedOff() const;

    const TutorialOverlay& Overlay() const { return overlay_; }
    ui::BaseScreen* BaseScreen() const { return baseScreen_; }
    // The text the bubble shows, before it is wrapped into lines (kept while the bubble is
    // hidden).
    std::string_view DialogText() const { return dialogText_; }
    // The bubble's text while the bubble shows.
    std::optional<std::string> ShownText() const;

protected:
    // DisableTutorialObjects, then the panel, the dog and the bubble saying `text`; the bubble
    // moves to the anchored position `bubbleAt` when given.
    void ShowDialog(std::string_view text, bool showHand,
                    std::optional<render::Vec2> bubbleAt = std::nullopt);

    prefs::Preferences& store_;
    scene::Scene& scene_;
    tween::TweenEngine& tweens_;
    TutorialOverlay overlay_;
    ui::BaseScreen* baseScreen_;
    std::string dialogText_;
};

}  // namespace cf::tutorials
