#pragma once

#include <string_view>

#include "ui/transition.h"

// Names the screens outside a level share: screens, the popups they open and the sprites of
// their designs (assets/svg/sprites.txt, section "Screens outside a level").
namespace cf::village {

namespace looks {
inline constexpr std::string_view kHomeBackdrop = "home_backdrop";
inline constexpr std::string_view kHomeTitle = "home_title";
inline constexpr std::string_view kFacebookSignedOut = "button_facebook";
inline constexpr std::string_view kFacebookSignedIn = "button_facebook_connected";
inline constexpr std::string_view kVillageBackdrop = "village_backdrop";
inline constexpr std::string_view kConstructionSite = "village_construction";
inline constexpr std::string_view kBottomBar = "village_bottom_bar";
}  // namespace looks

inline constexpr float kTransitionSeconds = ui::kScreenChangeSeconds;

}  // namespace cf::village
