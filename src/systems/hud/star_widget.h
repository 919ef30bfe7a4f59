#pragma once

#include <string>

#include "board/board_interfaces.h"
#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"

namespace cf::audio {
class SoundPlayer;
}

namespace cf::systems {

struct StarWidgetObjects {
    scene::ObjectId root;       // Sprite and Animator: the marker on the score bar
    scene::ObjectId particles;  // Animator: the burst played when the star is reached
};

// One star marker of the score bar.
class StarWidget final : public board::IRestartable {
public:
    StarWidget(scene::Scene& scene, audio::SoundPlayer& sound, StarWidgetObjects objects,
               std::string completedSprite, std::string notCompletedSprite);

    // Lit: the completed look, the "Achieved" trigger, the burst and the sound "star<index>".
    void SetAsCompleted(bool completed, int index);
    void OnGameRestarted() override { SetAsCompleted(false, 0); }

    const StarWidgetObjects& Objects() const { return objects_; }

private:
    scene::Scene* scene_;
    audio::SoundPlayer* sound_;
    StarWidgetObjects objects_;
    std::string completedSprite_;
    std::string notCompletedSprite_;
};

}  // namespace cf::systems
