#pragma once

#include <string>

#include "platform/desktop/url_opener.h"
#include "ui/animated_popup.h"

namespace cf::play {

// The rating reminder: rate opens the game's page in the Android app store.
class RatePopup final : public ui::AnimatedPopup {
public:
    static constexpr std::string_view kStoreDetails =
        "https://play.google.com/store/apps/details?id=";

    // Without an opener the rate button only logs.
    RatePopup(ui::UiContext& ui, scene::ObjectId root, desktop::UrlOpener* urlOpener);

    void OnRateButtonPressed();
    void OnCloseButtonPressed() { Close(); }
    // The store's details link of `androidID`.
    std::string StoreLink() const;

    std::string androidID = "com.crumbfold.bakery";
    std::string iOSID;  // no build for the other platform yet

private:
    desktop::UrlOpener* urlOpener_;
};

}  // namespace cf::play
