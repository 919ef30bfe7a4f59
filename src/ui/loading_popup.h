#pragma once

#include <vector>

#include "ui/popup.h"
#include "ui/popup_library.h"

namespace cf::ui {

// The indicator shown while a screen loads: "Loading" and dots that fill in one by one.
class LoadingPopup : public Popup {
public:
    static constexpr int DotCount = 3;
    static constexpr float DotSeconds = 0.3f;  // per step of the dots

    LoadingPopup(UiContext& ui, scene::ObjectId root);

    void Update(float dt) override;
    int ShownDots() const { return shown_; }

private:
    void ShowDots(int count);

    std::vector<scene::ObjectId> dots_;
    float clock_ = 0.0f;
    int shown_ = 0;
};

// Registers "Popups/Loading".
void RegisterLoadingPopup(PopupLibrary& library);

}  // namespace cf::ui
