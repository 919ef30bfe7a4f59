#include "platform/scene/animator_clips.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/scene/components.h"
#include "platform/scene/scene.h"

namespace cf::scene {
namespace {

constexpr float kStep = 1.0f / 60.0f;

struct ClipFixture {
    Scene scene;
    ObjectId object = scene.Create("Shown");

    ClipFixture() {
        scene.AddComponent(object, scene::Sprite{});
        scene.AddComponent(object, scene::Label{});
        scene.SetLocalScale(object, {2.0f, 2.0f, 1.0f});
    }
    scene::Animator& Animator() { return *scene.GetComponent<scene::Animator>(object); }
    float ScaleX() const { return scene.LocalScale(object).x; }
    // Runs for `seconds` and returns the largest x scale seen.
    float Run(float seconds) {
        float largest = 0.0f;
        for (float t = 0.0f; t < seconds; t += kStep) {
            scene.Update(kStep);
            largest = std::max(largest, ScaleX());
        }
        return largest;
    }
};

TEST(AnimatorClips, PopGrowsFromNothingOvershootsAndSettlesWithoutTakingTheTrigger) {
    ClipFixture f;
    AddTriggerClip(f.scene, f.object, "Pop", Clip::Pop);
    f.Animator().SetTrigger("Pop");
    f.scene.Update(kStep);
    EXPECT_LT(f.ScaleX(), 0.2f) << "starts from nothing";
    EXPECT_GT(f.Run(AnimatorClips::PopSeconds), 2.1f) << "overshoots its rest scale";
    EXPECT_FLOAT_EQ(f.ScaleX(), 2.0f);
    EXPECT_EQ(f.Animator().TriggerCount("Pop"), 1) << "others still see the trigger";

    f.Run(0.5f);
    EXPECT_FLOAT_EQ(f.ScaleX(), 2.0f) << "the same trigger is not played twice";
    f.Animator().SetTrigger("Pop");
    f.scene.Update(kStep);
    EXPECT_LT(f.ScaleX(), 0.2f) << "a second trigger plays again";
}

TEST(AnimatorClips, FlashShowsFadesAndHidesAgain) {
    ClipFixture f;
    scene::Sprite& sprite = *f.scene.GetComponent<scene::Sprite>(f.object);
    sprite.visible = false;
    AddTriggerClip(f.scene, f.object, "Play", Clip::Flash);
    f.Animator().SetTrigger("Play");
    f.Run(AnimatorClips::FlashSeconds * 0.5f);
    EXPECT_TRUE(sprite.visible);
    EXPECT_LT(sprite.alpha, 0.6f);
    EXPECT_GT(f.ScaleX(), 2.0f);
    f.Run(AnimatorClips::FlashSeconds);
    EXPECT_FALSE(sprite.visible);
    EXPECT_FLOAT_EQ(sprite.alpha, 1.0f) << "the next flash starts opaque";
    EXPECT_FLOAT_EQ(f.ScaleX(), 2.0f);
}

TEST(AnimatorClips, WarningPulsesRedWhileTheBoolHoldsAndRestoresTheLook) {
    ClipFixture f;
    scene::Label& label = *f.scene.GetComponent<scene::Label>(f.object);
    label.color = {0.3f, 0.2f, 0.1f, 1.0f};
    AddWarningLook(f.scene, f.object, "lowMove");
    f.Run(0.3f);
    EXPECT_FLOAT_EQ(f.ScaleX(), 2.0f) << "nothing before the bool";

    f.Animator().SetBool("lowMove", true);
    EXPECT_GT(f.Run(1.0f / AnimatorClips::PulseHertz), 2.1f);
    EXPECT_FLOAT_EQ(label.color.r, AnimatorClips::WarningColor.r);

    f.Animator().SetBool("lowMove", false);
    f.scene.Update(kStep);
    EXPECT_FLOAT_EQ(f.ScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(label.color.r, 0.3f);
}

TEST(AnimatorClips, DisablingMidClipPutsTheRestScaleBack) {
    ClipFixture f;
    AddTriggerClip(f.scene, f.object, "Achieved", Clip::Punch);
    f.Animator().SetTrigger("Achieved");
    f.Run(AnimatorClips::PunchSeconds * 0.5f);
    EXPECT_GT(f.ScaleX(), 2.3f);
    f.scene.SetActive(f.object, false);
    EXPECT_FLOAT_EQ(f.ScaleX(), 2.0f);
}

}  // namespace
}  // namespace cf::scene
