#include "village/building_upgrade_popup.h"

#include "persistence/sql_service.h"
#include "platform/audio/sound_player.h"
#include "platform/log/log.h"
#include "ui/popup_kit.h"
#include "village/decoration_popup.h"
#include "village/main_screen.h"

namespace cf::village {

namespace kit = ui::kit;
using ui::RectTransform;

UpgradeBuildingPopup::UpgradeBuildingPopup(ui::UiContext& ui, scene::ObjectId root,
                                           economy::CoinsSystem* coins)
    : AnimatedPopup(ui, root, {1000.0f, 900.0f}), coins_(coins) {
    scene::Scene& scene = GetScene();
    kit::CreateTitle(scene, content_, "Upgrade");
    kit::CreateCloseButton(scene, content_, [this] { Close(); });
    // BuildingItem displays: the building as it is and as it will be, with their levels.
    current_ = kit::CreatePicture(scene, "current", content_,
                                  RectTransform::Fixed({336.0f, 288.0f}, {-230.0f, 90.0f}),
                                  "village_construction");
    next_ = kit::CreatePicture(scene, "next", content_,
                               RectTransform::Fixed({336.0f, 288.0f}, {230.0f, 90.0f}),
                               "village_construction");
    currentLevel_ = kit::CreateLabel(scene, "currentLevel", content_,
                                     RectTransform::Fixed({360.0f, 70.0f}, {-230.0f, -100.0f}), "");
    nextLevel_ = kit::CreateLabel(scene, "nextLevel", content_,
                                  RectTransform::Fixed({360.0f, 70.0f}, {230.0f, -100.0f}), "");
    upgradeButton_ = kit::CreateTextButton(
        scene, "upgrade", content_, RectTransform::Fixed({360.0f, 130.0f}, {0.0f, -290.0f}),
        kit::ButtonColor::Green, "", [this] { OnUpgradeButtonPressed(); }, "icon_coin");
}

void UpgradeBuildingPopup::SetCakeShop(const CakeBuilding& building) {
    building_ = &building;
    if (persistence::SQLService* sql = persistence::SQLService::instance()) {
        row_ = sql->GetBuildingData(building.BuildingID);
    }
    Show();
}

std::optional<int> UpgradeBuildingPopup::Cost() const {
    if (building_ == nullptr) {
        return std::nullopt;
    }
    const int level = row_ ? row_->Level : 1;
    const int step = level - 1;
    if (step < 0 || step >= static_cast<int>(building_->Upgrades.size())) {
        return std::nullopt;
    }
    return building_->Upgrades[static_cast<std::size_t>(step)].Cost;
}

void UpgradeBuildingPopup::Show() {
    scene::Scene& scene = GetScene();
    const int level = row_ ? row_->Level : 1;
    const auto lookAt = [&](int at) {
        return at >= 2 && at - 2 < static_cast<int>(building_->Upgrades.size())
                   ? building_->Upgrades[static_cast<std::size_t>(at - 2)].Icon
                   : building_->Icon;
    };
    kit::SetSprite(scene, current_, building_->Icon);
    kit::SetSprite(scene, next_, lookAt(level + 1));
    kit::SetText(scene, currentLevel_, "Level " + std::to_string(level));
    const std::optional<int> cost = Cost();
    kit::SetText(scene, nextLevel_, cost ? "Level " + std::to_string(level + 1) : "Top level");
    if (scene::Label* label = kit::ButtonLabel(scene, upgradeButton_)) {
        label->text = cost ? std::to_string(*cost) : "Max";
    }
    kit::SetSprite(scene, upgradeButton_,
                   kit::ButtonSprite(cost ? kit::ButtonColor::Green : kit::ButtonColor::Grey));
}

void UpgradeBuildingPopup::OnUpgradeButtonPressed() {
    const std::optional<int> cost = Cost();
    if (!cost || coins_ == nullptr || !row_) {
        return;
    }
    // GetCoins stores the configuration's InitialCoins when the balance is still absent.
    if (coins_->GetCoins() < *cost) {
        return;
    }
    coins_->SpendCoins(*cost);
    ui_.services.sound.PlaySoundFx("coin");
    ++row_->Level;
    if (auto* screen = dynamic_cast<MainScreen*>(ParentScreen)) {
        screen->UpgradeBuilding(*row_);
    }
    Close();
}

void RegisterVillagePopups(ui::PopupLibrary& library, std::shared_ptr<const CakeGameData> catalogue,
                           economy::CoinsSystem* coins) {
    library.Register(std::string(DecorationPopup::kResource), [catalogue](ui::UiContext& ui,
                                                                          scene::ObjectId parent) {
        const scene::ObjectId root =
            ui::CreateElement(ui.scene, "DecorationPopup", parent, RectTransform::Stretch());
        return std::unique_ptr<ui::Popup>(std::make_unique<DecorationPopup>(ui, root, catalogue));
    });
    library.Register(std::string(UpgradeBuildingPopup::kResource), [coins](ui::UiContext& ui,
                                                                           scene::ObjectId parent) {
        const scene::ObjectId root =
            ui::CreateElement(ui.scene, "UpgradeBuildingPopup", parent, RectTransform::Stretch());
        return std::unique_ptr<ui::Popup>(std::make_unique<UpgradeBuildingPopup>(ui, root, coins));
    });
}

}  // namespace cf::village
