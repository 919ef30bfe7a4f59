#pragma once

#include <string>

#include "ui/popup.h"
#include "ui/popup_library.h"

namespace cf::ui {

// The indicator shown while a screen loads: a label that reads "Loading" and gains a dot every
// `loadTime` seconds, back to no dots after the third.
class LoadingPopup : public Popup {
public:
    static constexpr int DotCount = 3;
    static constexpr std::string_view BaseText = "Loading";

    LoadingPopup(UiContext& ui, scene::ObjectId root);

    void Update(float dt) override;
    int ShownDots() const { return shown_; }
    std::string Text() const;

    float loadTime = 0.25f;  // seconds per step of the dots

private:
    void ShowDots(int count);

    scene::ObjectId label_;
    float clock_ = 0.0f;
    int shown_ = 0;
};

// Registers "Popups/Loading".
void RegisterLoadingPopup(PopupLibrary& library);

}  // namespace cf::ui
