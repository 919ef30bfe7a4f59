#include "systems/hud/star_widget.h"

#include "platform/audio/sound_player.h"
#include "platform/scene/components.h"

namespace cf::systems {

StarWidget::StarWidget(scene::Scene& scene, audio::SoundPlayer& sound, StarWidgetObjects objects,
                       std::string completedSprite, std::string notCompletedSprite)
    : scene_(&scene),
      sound_(&sound),
      objects_(objects),
      completedSprite_(std::move(completedSprite)),
      notCompletedSprite_(std::move(notCompletedSprite)) {}

void StarWidget::SetAsCompleted(bool completed, int index) {
    if (auto* image = scene_->GetComponent<scene::Sprite>(objects_.root)) {
        image->sprite = completed ? completedSprite_ : notCompletedSprite_;
    }
    if (!completed) {
        return;
    }
    if (auto* animator = scene_->GetComponent<scene::Animator>(objects_.root)) {
        animator->SetTrigger("Achieved");
    }
    if (auto* particles = scene_->GetComponent<scene::Animator>(objects_.particles)) {
        particles->SetTrigger("Play");
    }
    sound_->PlaySoundFx("star" + std::to_string(index));
}

}  // namespace cf::systems
