#include "village/decoration_place.h"

#include <cmath>
#include <numbers>

#include "ui/elements.h"
#include "ui/popup_kit.h"

namespace cf::village {

namespace kit = ui::kit;

namespace {

// Paving lies on the ground under everything; the rest stands over it, the marker with the
// preview's order.
int OrderOf(DecorationType type) {
    return type == DecorationType::Tile ? -8 : -6;
}

ui::Image Look(std::string sprite, int order) {
    return ui::Image{.sprite = std::move(sprite), .sortingOrder = order, .raycastTarget = false};
}

}  // namespace

Exterior::Exterior(ui::UiContext& ui, scene::ObjectId group, std::string name, DecorationType type,
                   const layout::PlaceSpot& spot,
                   const std::vector<const CakeExteriorItem*>& variants)
    : ui_(ui), type_(type), flip_(spot.flip) {
    scene::Scene& scene = ui.scene;
    const ui::Vec2 size = layout::PlaceSize(type);
    const int order = OrderOf(type);
    root_ = ui::CreateElement(scene, std::move(name), group,
                              ui::RectTransform::Fixed(size, spot.position));
    extImage_ = ui::CreateImage(scene, "extImage", root_, ui::RectTransform::Stretch(),
                                Look("white", order));
    scene.SetActive(extImage_, false);
    for (const CakeExteriorItem* item : variants) {
        const scene::ObjectId variant = ui::CreateImage(
            scene, item->Name, root_, ui::RectTransform::Stretch(), Look(item->Icon, order));
        scene.SetActive(variant, false);
        variants_.push_back(variant);
    }
    sampleImage_ = ui::CreateImage(scene, "sampleImage", root_, ui::RectTransform::Stretch(),
                                   Look("white", order + 1));
    scene.SetActive(sampleImage_, false);
    holderImage_ = ui::CreateImage(scene, "holderImage", root_,
                                   ui::RectTransform::Fixed({120.0f, 80.0f}, {0.0f, 0.0f}),
                                   Look("village_place_marker", order + 1));
}

Exterior::~Exterior() {
    ui_.tweens.Kill(drop_);
    ui_.sequencer.Stop(landing_);
}

std::string Exterior::IconFor(const CakeExteriorItem& item) const {
    return flip_ && item.Type == DecorationType::Bench && !item.RotateIcon.empty() ? item.RotateIcon
                                                                                   : item.Icon;
}

void Exterior::ShowApplied() {
    if (ceItem_ == nullptr) {
        return;
    }
    scene::Scene& scene = ui_.scene;
    if (ShowsVariantObject(type_)) {
        for (const scene::ObjectId variant : variants_) {
            scene.SetActive(variant, scene.Name(variant) == ceItem_->Name);
        }
        return;
    }
    scene.SetActive(extImage_, true);
    CheckRotate(*ceItem_);
}

void Exterior::HideApplied() {
    ui_.scene.SetActive(extImage_, false);
    for (const scene::ObjectId variant : variants_) {
        ui_.scene.SetActive(variant, false);
    }
}

void Exterior::CheckRotate(const CakeExteriorItem& item) {
    if (!ShowsVariantObject(type_)) {
        kit::SetSprite(ui_.scene, extImage_, IconFor(item));
    }
}

void Exterior::SetExteriorData(const CakeExteriorItem& item) {
    ceItem_ = &item;
    ui_.scene.SetActive(holderImage_, false);
    ui_.scene.SetActive(sampleImage_, false);
    sample_ = nullptr;
    ShowApplied();
}

void Exterior::SetExampleExterior(const CakeExteriorItem& item) {
    HideApplied();
    ui_.scene.SetActive(holderImage_, false);
    kit::SetSprite(ui_.scene, sampleImage_, IconFor(item));
    ui_.scene.SetActive(sampleImage_, true);
    sample_ = &item;
    SetBlink(true);
}

void Exterior::SetApplyData(const CakeExteriorItem& item) {
    ceItem_ = &item;
    SetBlink(false);
    if (auto* sprite = ui_.scene.GetComponent<scene::Sprite>(sampleImage_)) {
        sprite->alpha = 1.0f;
    }
    ui_.scene.SetActive(holderImage_, false);
    SetPreviewScale(1.0f);
    const auto land = [this] {
        landing_ = {};
        SetDrop(false);
        ui_.scene.SetActive(sampleImage_, false);
        sample_ = nullptr;
        ShowApplied();
    };
    if (item.Type == DecorationType::Tile) {
        land();
        return;
    }
    SetDrop(true);
    ui_.sequencer.Stop(landing_);
    landing_ = ui_.sequencer.After(kDropSeconds, land);
}

void Exterior::SetPreviousData() {
    ui_.scene.SetActive(sampleImage_, false);
    sample_ = nullptr;
    SetBlink(false);
    if (auto* sprite = ui_.scene.GetComponent<scene::Sprite>(sampleImage_)) {
        sprite->alpha = 1.0f;
    }
    if (ceItem_ != nullptr) {
        ShowApplied();
    } else {
        ui_.scene.SetActive(holderImage_, true);
    }
}

void Exterior::SetPreviewScale(float scale) {
    ui_.scene.SetLocalScale(sampleImage_, {scale, scale, 1.0f});
}

bool Exterior::MarkerShown() const {
    return ui_.scene.ActiveSelf(holderImage_);
}

std::string Exterior::ShownSprite() const {
    const scene::Scene& scene = ui_.scene;
    if (ceItem_ == nullptr) {
        return {};
    }
    if (ShowsVariantObject(type_)) {
        for (const scene::ObjectId variant : variants_) {
            if (scene.ActiveSelf(variant)) {
                return kit::GetSprite(scene, variant);
            }
        }
        return {};
    }
    return scene.ActiveSelf(extImage_) ? kit::GetSprite(scene, extImage_) : std::string();
}

// "Blink": the preview pulses between faint and full while it waits for Apply.
void Exterior::SetBlink(bool on) {
    blinking_ = on;
    blinkTime_ = 0.0f;
}

void Exterior::Update(float dt) {
    if (!blinking_) {
        return;
    }
    blinkTime_ += dt;
    const float wave = std::cos(blinkTime_ * 2.0f * std::numbers::pi_v<float> / kBlinkPeriod);
    if (auto* sprite = ui_.scene.GetComponent<scene::Sprite>(sampleImage_)) {
        sprite->alpha = 0.7f + 0.3f * wave;
    }
}

// "Drop": the decoration falls into its place from above.
void Exterior::SetDrop(bool on) {
    ui_.tweens.Kill(drop_);
    drop_ = {};
    ui_.scene.SetLocalPosition(sampleImage_, {0.0f, 0.0f, 0.0f});
    if (!on) {
        return;
    }
    tween::Tween fall;
    fall.kind = tween::TweenKind::LocalMove;
    fall.target = sampleImage_;
    fall.from = tween::Vec3{0.0f, kDropHeight, 0.0f};
    fall.to = tween::Vec3{0.0f, 0.0f, 0.0f};
    fall.duration = kDropSeconds;
    fall.ease = tween::Ease::OutBounce;
    drop_ = ui_.tweens.Play(std::move(fall));
}

}  // namespace cf::village
