#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tween/tween.h"
#include "tutorials/screen_pointing.h"
#include "tutorials/tutorial_flow.h"
#include "tutorials/tutorial_overlay.h"

namespace cf::tutorials {

// What the village's and the level map's tutorials share: one chain of steps at a time, each
// step named, its waits on a tween sequence, its pointing kept on its control, and the removal
// that ends the chain (Removed(); the screen destroys the tutorial on its next frame).
class ScreenTutorial : public TutorialFlow {
public:
    bool Removed() const { return removed_; }

    // The step on show, null once removed or between steps.
    std::optional<TutorialView> View() const;
    // The click target a tap would reach now; null when none is shown.
    scene::ObjectId ShownTarget() const;
    // Where the step on show points, null between steps.
    const Pointing* CurrentPointing() const { return removed_ ? nullptr : pointer_.Current(); }
    const ScreenTutorialOverlay& ScreenOverlay() const { return screenOverlay_; }

protected:
    ScreenTutorial(ui::BaseScreen& screen, const ScreenTutorialOverlay& overlay,
                   std::string controller);
    ~ScreenTutorial() override;

    // Starts step `step`: stops a wait under way and hides the overlay.
    void Begin(std::string step);
    // Runs `then` `seconds` later on the tween clock.
    void After(float seconds, std::function<void()> then);
    // Hides the tapped target at once, so a second tap does nothing; `then` follows `seconds`
    // later.
    void AfterTap(float seconds, std::function<void()> then);
    // Ends the chain: hides the overlay and gives the screen back its controls (OnRemove).
    void Remove();
    // Ends a chain the player left by another way; its flags stay unset, so it comes back.
    void Abandon(std::string_view why);
    // Ends the step when its control is gone; true when it did.
    bool AbandonWithoutControl();
    virtual void OnRemove() {}

    // "next_level", 1 when absent.
    int NextLevel() const;
    // Whether "tut_" + step is set.
    bool Done(std::string_view step) const;

    ScreenTutorialOverlay screenOverlay_;
    ScreenPointer pointer_;
    std::string step_;
    tween::TweenId sequence_;  // the wait under way; cleared by its own last callback

private:
    std::string controller_;
    bool removed_ = false;
};

}  // namespace cf::tutorials
