#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "economy/coins_system.h"
#include "persistence/records.h"
#include "ui/animated_popup.h"
#include "ui/popup_library.h"
#include "village/catalogue_data.h"

namespace cf::village {

// "Popups/UpgradeBuildingPopup": a built building's level now and after the upgrade, with the
// coin cost of the step; "upgrade" pays it and raises the level stored in CakeShop, "close" goes.
// At the last level there is no next step and "upgrade" does nothing.
class UpgradeBuildingPopup final : public ui::AnimatedPopup {
public:
    static constexpr std::string_view kResource = "Popups/UpgradeBuildingPopup";

    UpgradeBuildingPopup(ui::UiContext& ui, scene::ObjectId root, economy::CoinsSystem* coins);

    void SetCakeShop(const CakeBuilding& building);
    void OnUpgradeButtonPressed();
    // The cost the popup shows; none at the last level.
    std::optional<int> Cost() const;
    const std::optional<persistence::CakeShop>& Row() const { return row_; }

private:
    void Show();

    economy::CoinsSystem* coins_;
    const CakeBuilding* building_ = nullptr;
    std::optional<persistence::CakeShop> row_;
    scene::ObjectId current_;
    scene::ObjectId next_;
    scene::ObjectId currentLevel_;
    scene::ObjectId nextLevel_;
    scene::ObjectId upgradeButton_;
};

// The village's popups: the decoration popup and the building upgrade.
void RegisterVillagePopups(ui::PopupLibrary& library, std::shared_ptr<const CakeGameData> catalogue,
                           economy::CoinsSystem* coins);

}  // namespace cf::village
