#include "systems/hud/hud_layout.h"

#include <string>

#include "platform/scene/animator_clips.h"
#include "platform/scene/components.h"
#include "systems/hud/hud_looks.h"

namespace cf::systems {

namespace {

constexpr int kGoalSlots = 3;

scene::ObjectId Child(scene::Scene& scene, scene::ObjectId parent, std::string name,
                      scene::Vec3 at) {
    const scene::ObjectId id = scene.Create(std::move(name), parent);
    scene.SetLocalPosition(id, at);
    return id;
}

// `orderAbove` stacks sprites within the panel: the background uses 0, goal icons 1, ticks 2,
// stars 3 and their particles 4. Labels are fixed at 2, which puts them above backgrounds and
// icons.
void AddSprite(scene::Scene& scene, scene::ObjectId id, std::string_view sprite, float width,
               float height, int orderAbove = 0) {
    scene::Sprite look;
    look.sprite = std::string(sprite);
    look.width = width;
    look.height = height;
    look.sortingOrder = hud_looks::kHudOrder + orderAbove;
    look.space = scene::DrawSpace::Canvas;
    scene.AddComponent(id, look);
}

void AddLabel(scene::Scene& scene, scene::ObjectId id, float size, std::string text = "0") {
    scene::Label label;
    label.text = std::move(text);
    label.size = size;
    label.sortingOrder = hud_looks::kHudOrder + 2;
    label.space = scene::DrawSpace::Canvas;
    scene.AddComponent(id, label);
}

GoalWidgetObjects BuildGoalSlot(scene::Scene& scene, scene::ObjectId panel, int index) {
    GoalWidgetObjects slot;
    slot.root = Child(scene, panel, "Goal" + std::to_string(index),
                      {-150.0f + 150.0f * static_cast<float>(index), 20.0f, 0.0f});
    // A slot shows nothing until a goal is set on it: a slot the level does not use stays empty.
    slot.image = Child(scene, slot.root, "Icon", {});
    AddSprite(scene, slot.image, "", 110.0f, 110.0f, 1);
    scene.GetComponent<scene::Sprite>(slot.image)->visible = false;
    slot.amountGroup = Child(scene, slot.root, "AmountGroup", {0.0f, -70.0f, 0.0f});
    scene.SetActive(slot.amountGroup, false);
    slot.label = Child(scene, slot.amountGroup, "AmountLabel", {});
    AddLabel(scene, slot.label, 44.0f);
    slot.tickImage = Child(scene, slot.root, "Tick", {40.0f, -40.0f, 0.0f});
    AddSprite(scene, slot.tickImage, hud_looks::kGoalTick, 60.0f, 60.0f, 2);
    scene.GetComponent<scene::Sprite>(slot.tickImage)->visible = false;
    scene::AddTriggerClip(scene, slot.tickImage, "Pop", scene::Clip::Pop);
    return slot;
}

StarWidgetObjects BuildStar(scene::Scene& scene, scene::ObjectId bar, int star) {
    StarWidgetObjects objects;
    objects.root = Child(scene, bar, "Star" + std::to_string(star), {});
    AddSprite(scene, objects.root, hud_looks::kStarUnlit, 70.0f, 70.0f, 3);
    scene::AddTriggerClip(scene, objects.root, "Achieved", scene::Clip::Punch);
    objects.particles = Child(scene, objects.root, "Particles", {});
    AddSprite(scene, objects.particles, hud_looks::kStarParticles, 120.0f, 120.0f, 4);
    scene.GetComponent<scene::Sprite>(objects.particles)->visible = false;
    scene::AddTriggerClip(scene, objects.particles, "Play", scene::Clip::Flash);
    return objects;
}

}  // namespace

HudObjects BuildHud(scene::Scene& scene, scene::ObjectId parent) {
    HudObjects hud;
    hud.canvas = scene.Create(std::string(kGoalsCanvasName), parent);
    const scene::ObjectId background = Child(scene, hud.canvas, "GoalBackground", {0, 780, 0});
    AddSprite(scene, background, hud_looks::kGoalsPanel, 480.0f, 208.0f);
    for (int i = 0; i < kGoalSlots; ++i) {
        hud.goalSlots.push_back(BuildGoalSlot(scene, background, i));
    }

    ScoreWidgetObjects& score = hud.score;
    score.root = Child(scene, background, "ScoreWidget", {0.0f, -150.0f, 0.0f});
    score.barWidth = hud_looks::kScoreBarWidth;
    score.scoreText = Child(scene, score.root, "ScoreText", {0.0f, 40.0f, 0.0f});
    AddLabel(scene, score.scoreText, 48.0f);
    score.progressBar = Child(scene, score.root, "ProgressBar", {-score.barWidth * 0.5f, 0, 0});
    const scene::Vec3 middle{score.barWidth * 0.5f, 0.0f, 0.0f};
    const scene::ObjectId frame = Child(scene, score.progressBar, "Frame", middle);
    AddSprite(scene, frame, hud_looks::kScoreBarFrame, score.barWidth + 32.0f, 80.0f, 1);
    score.fill = Child(scene, score.progressBar, "Fill", middle);
    AddSprite(scene, score.fill, hud_looks::kScoreBarFill, score.barWidth, 48.0f, 2);
    scene.AddComponent(score.fill, ImageFill{0.0f});
    for (int star = 1; star <= 3; ++star) {
        score.stars[static_cast<std::size_t>(star - 1)] = BuildStar(scene, score.root, star);
    }

    const scene::ObjectId banner =
        Child(scene, background, "MovesLeftBanner", {-420.0f, 0.0f, 0.0f});
    AddSprite(scene, banner, hud_looks::kMovesBanner, 256.0f, 256.0f);
    hud.movesLabel = Child(scene, banner, "AmountLabel", {});
    AddLabel(scene, hud.movesLabel, 72.0f);
    scene::AddWarningLook(scene, hud.movesLabel, "lowMove");
    return hud;
}

// Finds the label again without the HudObjects. The goal slots also contain an object named
// AmountLabel, so the search follows a path from the canvas; renaming or moving the banner or its
// label means adapting kMovesLabelPath. Without a canvas the result is the null object.
scene::ObjectId FindMovesLabel(const scene::Scene& scene) {
    const scene::ObjectId canvas = scene.FindByName(kGoalsCanvasName);
    return canvas.IsNull() ? scene::kNullObject : scene.FindChild(canvas, kMovesLabelPath);
}

}  // namespace cf::systems
