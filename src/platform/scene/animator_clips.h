#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/scene/sprite_draw.h"
#include "platform/scene/vec.h"

namespace cf::scene {

// The short clips an Animator's triggers stand for in the interface.
enum class Clip {
    Pop,    // appears from nothing, overshoots, settles
    Punch,  // swells and comes back
    Flash,  // shows, grows and fades out, then hides again
};

// Plays the triggers of the Animator beside it as clips on the object's scale and sprite, and
// holds a warning look (a red pulse on its label) while a named bool is true.
struct AnimatorClips {
    static constexpr float PopSeconds = 0.3f;
    static constexpr float PunchSeconds = 0.35f;
    static constexpr float FlashSeconds = 0.6f;
    static constexpr float PulseHertz = 2.0f;
    static constexpr Rgba WarningColor{0.9f, 0.15f, 0.1f, 1.0f};

    struct TriggerClip {
        std::string trigger;
        Clip clip = Clip::Pop;
        int seen = 0;  // how many of the trigger were already played
    };
    std::vector<TriggerClip> clips;
    std::string warningBool;  // empty: no warning look
    // The animator's stamp when triggers and bool were last read; the next read waits for a
    // change.
    static constexpr std::uint64_t kNotWatched = UINT64_MAX;
    std::uint64_t watchedStamp = kNotWatched;

    void Update(Scene& scene, ObjectId self, float dt);
    // Every frame while a clip or the warning plays, or the animator changed unseen.
    std::optional<double> FrameDue(const Scene& scene, ObjectId self) const;
    void OnDisable(Scene& scene, ObjectId self);

    // The clip in progress.
    bool playing = false;
    Clip current = Clip::Pop;
    float elapsed = 0.0f;
    Vec3 restScale{1.0f, 1.0f, 1.0f};
    // The warning in progress.
    bool warning = false;
    float warningTime = 0.0f;
    Rgba restColor{};

private:
    void Begin(Scene& scene, ObjectId self, Clip clip);
    void Finish(Scene& scene, ObjectId self);
    void ShowWarning(Scene& scene, ObjectId self, bool on);
};

// Adds an Animator when missing and the clips, for a trigger each.
void AddTriggerClip(Scene& scene, ObjectId object, std::string trigger, Clip clip);
// Adds an Animator when missing and the warning look for the bool.
void AddWarningLook(Scene& scene, ObjectId object, std::string boolName);

}  // namespace cf::scene
