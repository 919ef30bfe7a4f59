#include "tutorials/screen_tutorial.h"

#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "tutorials/tutorial_keys.h"
#include "ui/base_screen.h"

namespace cf::tutorials {

ScreenTutorial::ScreenTutorial(ui::BaseScreen& screen, const ScreenTutorialOverlay& overlay,
                               std::string controller)
    : TutorialFlow(screen.Ui().services.prefs, screen.Ui().scene, screen.Ui().tweens, overlay.base,
                   &screen),
      screenOverlay_(overlay),
      pointer_(screen.Ui().scene, overlay.base),
      controller_(std::move(controller)) {}

ScreenTutorial::~ScreenTutorial() {
    tweens_.Kill(sequence_);
}

void ScreenTutorial::Begin(std::string step) {
    tweens_.Kill(sequence_);
    sequence_ = {};
    DisableTutorialObjects();
    pointer_.Clear();
    step_ = std::move(step);
}

void ScreenTutorial::After(float seconds, std::function<void()> then) {
    tween::Sequence steps;
    // The sequence is over once its callback runs: the next step must not stop it.
    steps.AppendInterval(seconds).AppendCallback([this, then = std::move(then)] {
        sequence_ = {};
        then();
    });
    sequence_ = tweens_.Play(std::move(steps));
}

void ScreenTutorial::AfterTap(float seconds, std::function<void()> then) {
    if (const Pointing* shown = pointer_.Current(); shown != nullptr && !shown->target.IsNull()) {
        scene_.SetActive(shown->target, false);
    }
    After(seconds, std::move(then));
}

void ScreenTutorial::Remove() {
    if (removed_) {
        return;
    }
    tweens_.Kill(sequence_);
    sequence_ = {};
    DisableTutorialObjects();
    pointer_.Clear();
    OnRemove();
    step_.clear();
    removed_ = true;
}

void ScreenTutorial::Abandon(std::string_view why) {
    log::Info(controller_ + ": " + step_ + " ends because " + std::string(why) +
              "; it is chosen again on the next visit");
    Remove();
}

bool ScreenTutorial::AbandonWithoutControl() {
    if (pointer_.Update()) {
        return false;
    }
    Abandon("the control it points at is gone");
    return true;
}

int ScreenTutorial::NextLevel() const {
    return store_.GetInt("next_level", 1);
}

bool ScreenTutorial::Done(std::string_view step) const {
    return store_.GetInt(std::string(TutorialKeys::StepPrefix) + std::string(step), 0) != 0;
}

std::optional<TutorialView> ScreenTutorial::View() const {
    if (removed_ || step_.empty()) {
        return std::nullopt;
    }
    TutorialView view{.controller = controller_, .step = step_, .text = ShownText()};
    if (const Pointing* shown = pointer_.Current(); shown != nullptr && !ShownTarget().IsNull()) {
        view.target = shown->targetName;
    }
    return view;
}

scene::ObjectId ScreenTutorial::ShownTarget() const {
    const Pointing* shown = pointer_.Current();
    if (removed_ || shown == nullptr || shown->target.IsNull() || !scene_.IsAlive(shown->target) ||
        !scene_.ActiveInHierarchy(shown->target)) {
        return scene::kNullObject;
    }
    return shown->target;
}

}  // namespace cf::tutorials
