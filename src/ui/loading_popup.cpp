/*
 * Builds a caption with a row of dots below it and animates the row by showing more dots step by
 * step. Update turns frame time into steps, and ShowDots sets the count and the sprites'
 * visibility together so the two agree.
 */
#include "ui/loading_popup.h"

#include "ui/elements.h"
#include "ui/transition.h"

namespace cf::ui {

namespace {

constexpr float kDotSize = 36.0f;
constexpr float kDotGap = 56.0f;
constexpr float kRowY = -120.0f;

}  // namespace

LoadingPopup::LoadingPopup(UiContext& ui, scene::ObjectId root) : Popup(ui, root) {
    scene::Scene& scene = GetScene();
    CreateText(scene, "Label", root, RectTransform::Fixed({640.0f, 96.0f}, {0.0f, 0.0f}),
               Text{.text = "Loading", .size = 80.0f});
    for (int i = 0; i < DotCount; ++i) {
        // Centres the row on x = 0: with three dots the positions are -56, 0 and 56.
        const float x = (static_cast<float>(i) - (DotCount - 1) * 0.5f) * kDotGap;
        dots_.push_back(CreateImage(scene, "Dot", root,
                                    RectTransform::Fixed({kDotSize, kDotSize}, {x, kRowY}),
                                    Image{.sprite = "loading_dot", .raycastTarget = false}));
    }
    ShowDots(0);
}

void LoadingPopup::Update(float dt) {
    clock_ += dt;
    // A loop, so a long frame catches up: a dt of 0.7 from zero takes two steps and leaves 0.1.
    while (clock_ >= DotSeconds) {
        clock_ -= DotSeconds;
        // Cycles 0, 1, 2, 3 and back to 0, so the row is empty for one step.
        ShowDots((shown_ + 1) % (DotCount + 1));
    }
}

void LoadingPopup::ShowDots(int count) {
    shown_ = count;
    for (int i = 0; i < static_cast<int>(dots_.size()); ++i) {
        if (auto* dot =
                GetScene().GetComponent<scene::Sprite>(dots_[static_cast<std::size_t>(i)])) {
            dot->visible = i < count;
        }
    }
}

void RegisterLoadingPopup(PopupLibrary& library) {
    library.Register(std::string(Transition::LoadingPopupName),
                     MakePopupFactory<LoadingPopup>("LoadingPopup"));
}

}  // namespace cf::ui
