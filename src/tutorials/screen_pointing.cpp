#include "tutorials/screen_pointing.h"

#include <algorithm>

#include "platform/scene/components.h"

namespace cf::tutorials {

namespace {

using render::Vec2;

// Room the screens' bars take at the top and the bottom of the canvas, tall phones' shift
// included.
constexpr float kTopReserve = 300.0f;
constexpr float kBottomReserve = 340.0f;
// The speech block: the dog beside the bubble, the bubble's bottom edge placed.
constexpr float kSpeechHeight = 300.0f;
constexpr float kDogAboveBubbleBottom = 140.0f;

bool Overlap(float a0, float a1, float b0, float b1) {
    return a0 < b1 && b0 < a1;
}

}  // namespace

ScreenPointer::ScreenPointer(scene::Scene& scene, const TutorialOverlay& overlay)
    : scene_(scene), overlay_(overlay) {}

Vec2 ScreenPointer::ToOverlay(Vec2 canvasPoint) const {
    const scene::Vec3 root = scene_.WorldPosition(overlay_.root);
    return {canvasPoint.x - root.x, canvasPoint.y - root.y};
}

void ScreenPointer::PlaceAt(scene::ObjectId element, Vec2 at) {
    if (auto* rect = scene_.GetComponent<ui::RectTransform>(element)) {
        rect->anchoredPosition = at;
        ui::Layout(scene_, element, {});
    }
}

bool ScreenPointer::Shown(scene::ObjectId id) const {
    return !id.IsNull() && scene_.IsAlive(id) && scene_.ActiveInHierarchy(id);
}

void ScreenPointer::Point(Pointing pointing) {
    for (const scene::ObjectId id : {pointing.frame, overlay_.tutorialHand, pointing.target}) {
        if (!id.IsNull()) {
            scene_.SetActive(id, true);
        }
    }
    if (pointing.control.IsNull() && !pointing.target.IsNull()) {
        scene_.SetActive(pointing.target, false);
    }
    if (!pointing.frame.IsNull()) {
        scene_.SetLocalScale(pointing.frame, {pointing.frameScale, pointing.frameScale, 1.0f});
    }
    scene_.SetLocalScale(overlay_.tutorialHand, {pointing.handScale, pointing.handScale, 1.0f});
    if (auto* hand = scene_.GetComponent<scene::Sprite>(overlay_.tutorialHand)) {
        hand->flipX = pointing.handMirrored;
    }
    current_ = std::move(pointing);
    Update();
}

bool ScreenPointer::Update() {
    if (!current_) {
        return true;
    }
    const Pointing& p = *current_;
    if (!Shown(p.marked) || (!p.control.IsNull() && !Shown(p.control))) {
        return false;
    }
    const ui::CanvasRect marked = ui::WorldRect(scene_, p.marked);
    const Vec2 frameAt{ToOverlay(marked.center).x + p.frameOffset.x,
                       ToOverlay(marked.center).y + p.frameOffset.y};
    if (!p.frame.IsNull()) {
        PlaceAt(p.frame, frameAt);
    }
    PlaceAt(overlay_.tutorialHand, {frameAt.x + p.handOffset.x, frameAt.y + p.handOffset.y});
    if (!p.control.IsNull() && !p.target.IsNull()) {
        const ui::CanvasRect control = ui::WorldRect(scene_, p.control);
        if (auto* rect = scene_.GetComponent<ui::RectTransform>(p.target)) {
            rect->sizeDelta = control.size;
        }
        PlaceAt(p.target, ToOverlay(control.center));
    }
    return true;
}

void ScreenPointer::PlaceSpeech(std::optional<ui::CanvasRect> avoid) {
    const float half = ui::WorldRect(scene_, overlay_.root).size.y * 0.5f;
    const float upper = half - kTopReserve - kSpeechHeight;
    const float lower = -half + kBottomReserve;
    float bottom = upper;
    if (avoid) {
        const float centre = ToOverlay(avoid->center).y;
        if (Overlap(upper, upper + kSpeechHeight, centre - avoid->size.y * 0.5f,
                    centre + avoid->size.y * 0.5f)) {
            bottom = lower;
        }
    }
    PlaceAt(overlay_.tutorialDialog, {looks::kBubblePosition.x, bottom});
    PlaceAt(overlay_.dog, {looks::kDogPosition.x, bottom + kDogAboveBubbleBottom});
}

}  // namespace cf::tutorials
