#include "tutorials/tutorial_flow.h"

#include <string>
#include <vector>

#include "platform/prefs/preferences.h"
#include "platform/scene/components.h"
#include "tutorials/tutorial_keys.h"
#include "ui/rect_transform.h"

namespace cf::tutorials {

TutorialFlow::TutorialFlow(prefs::Preferences& store, scene::Scene& scene,
                           tween::TweenEngine& tweens, TutorialOverlay overlay,
                           ui::BaseScreen* baseScreen)
    : store_(store), scene_(scene), tweens_(tweens), overlay_(overlay), baseScreen_(baseScreen) {}

void TutorialFlow::DisableTutorialObjects() {
    // A copy: hiding runs hooks that may change the child list.
    const auto children = scene_.Children(overlay_.root);
    const std::vector<scene::ObjectId> hidden(children.begin(), children.end());
    for (const scene::ObjectId child : hidden) {
        scene_.SetActive(child, false);
    }
    // Hiding an object keeps its rotation and scale, so they are reset here for the next step that
    // shows it.
    scene_.SetLocalRotation(overlay_.tutorialHand, 0.0f);
    scene_.SetLocalScale(overlay_.selectArea1, {1.0f, 1.0f, 1.0f});
    scene_.SetLocalScale(overlay_.selectArea2, {1.0f, 1.0f, 1.0f});
    tweens_.SetTimeScale(1.0f);
}

void TutorialFlow::SetTutStatus(std::string_view name) {
    store_.SetInt(std::string(TutorialKeys::StepPrefix) + std::string(name), 1);
}

bool TutorialFlow::TutorialsSwitchedOff() const {
    return store_.GetInt(TutorialKeys::Enabled, 0) != 0;
}

std::optional<std::string> TutorialFlow::ShownText() const {
    if (!scene_.IsAlive(overlay_.tutorialDialog) ||
        !scene_.ActiveInHierarchy(overlay_.tutorialDialog)) {
        return std::nullopt;
    }
    return dialogText_;
}

void TutorialFlow::ShowDialog(std::string_view text, bool showHand,
                              std::optional<render::Vec2> bubbleAt) {
    // Has to come first: it hides the panel, dog and bubble turned on below, and it leaves the
    // hand hidden when `showHand` is false.
    DisableTutorialObjects();
    scene_.SetActive(overlay_.panel, true);
    scene_.SetActive(overlay_.dog, true);
    scene_.SetActive(overlay_.tutorialDialog, true);
    if (auto* rect = scene_.GetComponent<ui::RectTransform>(overlay_.tutorialDialog);
        rect && bubbleAt) {
        rect->anchoredPosition = *bubbleAt;
    }
    // Kept apart from the label, whose text gets line breaks when SetBubbleText wraps it.
    dialogText_ = std::string(text);
    SetBubbleText(scene_, overlay_, text);
    if (showHand) {
        scene_.SetActive(overlay_.tutorialHand, true);
    }
}

}  // namespace cf::tutorials
