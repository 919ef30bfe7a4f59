#include "ui/loading_popup.h"

#include "ui/elements.h"
#include "ui/transition.h"

namespace cf::ui {

LoadingPopup::LoadingPopup(UiContext& ui, scene::ObjectId root) : Popup(ui, root) {
    // Left-aligned from a fixed start, so the word stays put while the dots come and go.
    label_ =
        CreateText(GetScene(), "Label", root, RectTransform::Fixed({440.0f, 96.0f}, {40.0f, 0.0f}),
                   ui::Text{.text = std::string(BaseText),
                            .size = 80.0f,
                            .color = {1.0f, 1.0f, 1.0f, 1.0f},
                            .alignment = scene::TextAlign::Left});
    ShowDots(0);
}

void LoadingPopup::Update(float dt) {
    if (loadTime <= 0.0f) {
        return;
    }
    clock_ += dt;
    while (clock_ >= loadTime) {
        clock_ -= loadTime;
        ShowDots(shown_ == DotCount ? 0 : shown_ + 1);
    }
}

std::string LoadingPopup::Text() const {
    const auto* label = GetScene().GetComponent<scene::Label>(label_);
    return label == nullptr ? std::string() : label->text;
}

void LoadingPopup::ShowDots(int count) {
    shown_ = count;
    if (auto* label = GetScene().GetComponent<scene::Label>(label_)) {
        label->text = std::string(BaseText) + std::string(static_cast<std::size_t>(count), '.');
    }
}

void RegisterLoadingPopup(PopupLibrary& library) {
    library.Register(std::string(Transition::LoadingPopupName),
                     MakePopupFactory<LoadingPopup>("LoadingPopup"));
}

}  // namespace cf::ui
