#include "platform/scene/animator_clips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/scene/components.h"

namespace cf::scene {
namespace {

float Seconds(Clip clip) {
    switch (clip) {
        case Clip::Pop:
            return AnimatorClips::PopSeconds;
        case Clip::Punch:
            return AnimatorClips::PunchSeconds;
        case Clip::Flash:
            return AnimatorClips::FlashSeconds;
    }
    return 0.0f;
}

// Scale factor over the clip's progress t in [0, 1].
float ScaleAt(Clip clip, float t) {
    switch (clip) {
        case Clip::Pop: {
            // Back-out: overshoots by about a tenth before settling.
            constexpr float s = 1.70158f;
            const float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Clip::Punch:
            return 1.0f + 0.35f * std::sin(t * std::numbers::pi_v<float>);
        case Clip::Flash:
            return 0.5f + 1.1f * t;
    }
    return 1.0f;
}

scene::Animator& AnimatorOf(Scene& scene, ObjectId object) {
    if (!scene.HasComponent<scene::Animator>(object)) {
        scene.AddComponent(object, scene::Animator{});
    }
    return *scene.GetComponent<scene::Animator>(object);
}

AnimatorClips& ClipsOf(Scene& scene, ObjectId object) {
    AnimatorOf(scene, object);
    if (!scene.HasComponent<AnimatorClips>(object)) {
        scene.AddComponent(object, AnimatorClips{});
    }
    return *scene.GetComponent<AnimatorClips>(object);
}

}  // namespace

void AnimatorClips::Update(Scene& scene, ObjectId self, float dt) {
    // Read only: watching is not a change.
    const auto* animator = std::as_const(scene).GetComponent<scene::Animator>(self);
    if (animator != nullptr && animator->stamp != watchedStamp) {
        watchedStamp = animator->stamp;
        // Triggers are watched, not taken, so tests and other listeners still see them.
        const TriggerClip* started = nullptr;
        for (TriggerClip& watched : clips) {
            const int count = animator->TriggerCount(watched.trigger);
            if (count > watched.seen) {
                started = &watched;
            }
            watched.seen = count;
        }
        if (started != nullptr) {
            Begin(scene, self, started->clip);
            dt = 0.0f;
        }
        if (!warningBool.empty() && animator->GetBool(warningBool) != warning) {
            ShowWarning(scene, self, !warning);
        }
    }
    if (warning) {
        warningTime += dt;
        if (!playing) {
            const float pulse =
                0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * PulseHertz * warningTime);
            const float factor = 1.0f + 0.12f * pulse;
            scene.SetLocalScale(self, {restScale.x * factor, restScale.y * factor, restScale.z});
        }
    }
    if (!playing) {
        return;
    }
    elapsed += dt;
    const float t = std::min(elapsed / Seconds(current), 1.0f);
    const float factor = ScaleAt(current, t);
    scene.SetLocalScale(self, {restScale.x * factor, restScale.y * factor, restScale.z});
    if (current == Clip::Flash) {
        if (auto* sprite = scene.GetComponent<scene::Sprite>(self)) {
            sprite->alpha = 1.0f - t;
        }
    }
    if (t >= 1.0f) {
        Finish(scene, self);
    }
}

std::optional<double> AnimatorClips::FrameDue(const Scene& scene, ObjectId self) const {
    const auto* animator = scene.GetComponent<scene::Animator>(self);
    if (playing || warning || (animator != nullptr && animator->stamp != watchedStamp)) {
        return 0.0;
    }
    return std::nullopt;
}

void AnimatorClips::OnDisable(Scene& scene, ObjectId self) {
    if (playing) {
        Finish(scene, self);
    }
}

void AnimatorClips::Begin(Scene& scene, ObjectId self, Clip clip) {
    if (playing) {
        Finish(scene, self);
    } else if (!warning) {
        restScale = scene.LocalScale(self);
    }
    playing = true;
    current = clip;
    elapsed = 0.0f;
    if (clip == Clip::Flash) {
        if (auto* sprite = scene.GetComponent<scene::Sprite>(self)) {
            sprite->visible = true;
            sprite->alpha = 1.0f;
        }
    }
    scene.SetLocalScale(
        self, {restScale.x * ScaleAt(clip, 0.0f), restScale.y * ScaleAt(clip, 0.0f), restScale.z});
}

void AnimatorClips::Finish(Scene& scene, ObjectId self) {
    playing = false;
    scene.SetLocalScale(self, restScale);
    if (current == Clip::Flash) {
        if (auto* sprite = scene.GetComponent<scene::Sprite>(self)) {
            sprite->visible = false;
            sprite->alpha = 1.0f;
        }
    }
}

void AnimatorClips::ShowWarning(Scene& scene, ObjectId self, bool on) {
    auto* label = scene.GetComponent<scene::Label>(self);
    if (on) {
        if (!playing) {
            restScale = scene.LocalScale(self);
        }
        warningTime = 0.0f;
        if (label != nullptr) {
            restColor = label->color;
            label->color = WarningColor;
        }
    } else {
        if (label != nullptr) {
            label->color = restColor;
        }
        if (!playing) {
            scene.SetLocalScale(self, restScale);
        }
    }
    warning = on;
}

void AddTriggerClip(Scene& scene, ObjectId object, std::string trigger, Clip clip) {
    AnimatorClips& clips = ClipsOf(scene, object);
    clips.clips.push_back({std::move(trigger), clip});
    clips.watchedStamp = AnimatorClips::kNotWatched;
}

void AddWarningLook(Scene& scene, ObjectId object, std::string boolName) {
    AnimatorClips& clips = ClipsOf(scene, object);
    clips.warningBool = std::move(boolName);
    clips.watchedStamp = AnimatorClips::kNotWatched;
}

}  // namespace cf::scene
