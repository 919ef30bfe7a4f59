#include "village/building.h"

#include "persistence/sql_service.h"
#include "platform/prefs/preferences.h"
#include "ui/animated_button.h"
#include "ui/elements.h"
#include "ui/popup_kit.h"
#include "village/village_layout.h"

namespace cf::village {

namespace kit = ui::kit;

namespace {

ui::Image Look(std::string sprite, int order, bool catches = false) {
    return ui::Image{.sprite = std::move(sprite), .sortingOrder = order, .raycastTarget = catches};
}

// The number after "Cake" in a recipe name; -1 when there is none.
int CakeNumber(std::string_view cakeId) {
    if (!cakeId.starts_with("Cake")) {
        return -1;
    }
    try {
        return std::stoi(std::string(cakeId.substr(4)));
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace

Building::Building(ui::UiContext& ui, scene::ObjectId parent, std::string buildingId,
                   BuildingServices services, std::function<void(Building&)> onClick,
                   std::function<void(Building&)> onUpgrade)
    : ui_(ui),
      buildingId_(std::move(buildingId)),
      services_(std::move(services)),
      onClick_(std::move(onClick)) {
    scene::Scene& scene = ui.scene;
    ui::Vec2 position{};
    for (const layout::BuildingSpot& spot : layout::kBuildings) {
        if (spot.id == buildingId_) {
            position = spot.position;
        }
    }
    trail_ = ui::CreateImage(
        scene, "trail", parent,
        ui::RectTransform::Fixed({360.0f, 200.0f}, {position.x * 0.35f, position.y - 250.0f}),
        Look("village_trail", -9));
    root_ = ui::CreateElement(scene, buildingId_, parent,
                              ui::RectTransform::Fixed(layout::kBuildingSize, position));
    buildingImg_ = ui::CreateImage(scene, "buildingImg", root_, ui::RectTransform::Stretch(),
                                   Look("village_construction", -4, true));
    upgradeLook_ = ui::CreateImage(scene, "upgradeLook", root_, ui::RectTransform::Stretch(),
                                   Look("white", -3));
    ui::CreateImage(scene, "Plate", root_, ui::RectTransform::Fixed({260.0f, 72.0f}, {0, -200.0f}),
                    Look("level_plate", -3));
    levelLabel_ = kit::CreateLabel(scene, "Name", root_,
                                   ui::RectTransform::Fixed({260.0f, 72.0f}, {0, -200.0f}),
                                   buildingId_, kit::kSmallSize);
    if (auto* label = scene.GetComponent<scene::Label>(levelLabel_)) {
        label->sortingOrder = -2;
    }
    noti_ = ui::CreateImage(scene, "noti", root_,
                            ui::RectTransform::Fixed({72.0f, 72.0f}, {150.0f, 140.0f}),
                            Look("village_noti", -2));
    scene.SetActive(noti_, false);
    ui::AddAnimatedButton(scene, root_, [this] { Click(); });
    // The upgrade badge beside the building opens its upgrade popup.
    upgradeBadge_ = kit::CreateImageButton(
        scene, "upgrade", root_, ui::RectTransform::Fixed({88.0f, 88.0f}, {-160.0f, 140.0f}),
        "village_upgrade_badge", [this, onUpgrade = std::move(onUpgrade)] {
            if (!isDragging && onUpgrade) {
                onUpgrade(*this);
            }
        });
    ui::ShiftSortingOrder(scene, upgradeBadge_, 0);
    SetBuilding();
    CheckNotification();
}

std::string Building::UnlockFlag() const {
    return "tut_unlock" + buildingId_;
}

bool Building::Locked() const {
    return ui_.services.prefs.GetInt(UnlockFlag(), 0) == 0;
}

bool Building::ShowsConstruction() const {
    return building_ == nullptr || building_->BuildingID == kConstructionId;
}

void Building::SetBuilding() {
    const CakeGameData& catalogue = services_.catalogue;
    building_ = Locked() ? (catalogue.buildingsData.empty() ? nullptr : &catalogue.buildingsData[0])
                         : catalogue.FindBuilding(buildingId_);
    scene::Scene& scene = ui_.scene;
    if (building_ != nullptr) {
        kit::SetSprite(scene, buildingImg_, building_->Icon);
    }
    scene.SetActive(trail_, ui_.services.prefs.GetInt(UnlockFlag(), 0) == 1);
    // An upgraded building wears what its last upgrade added; the badge and label show the level.
    const int level = ShowsConstruction() ? 1 : Level();
    const bool upgraded = !ShowsConstruction() && level > 1 &&
                          level - 2 < static_cast<int>(building_->Upgrades.size());
    scene.SetActive(upgradeLook_, upgraded);
    if (upgraded) {
        kit::SetSprite(scene, upgradeLook_,
                       building_->Upgrades[static_cast<std::size_t>(level - 2)].Icon);
    }
    scene.SetActive(upgradeBadge_, !ShowsConstruction());
    kit::SetText(scene, levelLabel_,
                 ShowsConstruction() ? buildingId_ : buildingId_ + " " + std::to_string(level));
}

void Building::SetBuildingImg(bool shown) {
    ui_.scene.SetActive(buildingImg_, shown);
}

void Building::CheckNotification() {
    if (building_ == nullptr || building_->BuildingID == kConstructionId ||
        building_->BuildingID == "Shop") {
        return;
    }
    scene::Scene& scene = ui_.scene;
    scene.SetActive(noti_, false);
    persistence::SQLService* sql = persistence::SQLService::instance();
    const CakeGameData& catalogue = services_.catalogue;
    if (building_->BuildingID == "Lab") {
        if (sql == nullptr) {
            return;
        }
        const persistence::CakeShopRecipe last = sql->GetLastCakeRecipe();
        const CakeRecipeItem* stage = nullptr;
        if (last.Level < 3) {
            for (const CakeRecipe& recipe : catalogue.recipesData) {
                if (recipe.Name == last.CakeID &&
                    last.Level < static_cast<int>(recipe.Items.size())) {
                    stage = &recipe.Items[static_cast<std::size_t>(last.Level)];
                }
            }
        } else {
            // Names count from 1 and numbers from 0: the next recipe's number is this name's.
            const int next = CakeNumber(last.CakeID);
            for (const CakeRecipe& recipe : catalogue.recipesData) {
                if (recipe.Number == next && !recipe.Items.empty()) {
                    stage = &recipe.Items[0];
                }
            }
        }
        if (stage == nullptr || stage->Unlock.empty()) {
            return;
        }
        for (const CakeUnlockItem& need : stage->Unlock) {
            if (need.Amount <= 0) {
                continue;
            }
            const auto held = sql->GetElementData(need.ElementID);
            if (!held || held->Amount < need.Amount) {
                return;
            }
        }
        scene.SetActive(noti_, true);
        return;
    }
    // The Store: is there something on sale, affordable and not owned yet?
    prefs::Preferences& prefs = ui_.services.prefs;
    if (!prefs.Has("player_stars")) {
        prefs.SetInt("player_stars", 0);
    }
    const int stars = prefs.GetInt("player_stars", 0);
    const int nextLevel = prefs.GetInt("next_level", 1);
    for (const CakeExteriorItem& item : catalogue.exteriorsData.Items) {
        const bool owned = sql != nullptr && sql->GetExterior(item.Name).has_value();
        if (stars >= item.Price && item.Level < nextLevel && !owned) {
            scene.SetActive(noti_, true);
            return;
        }
    }
}

void Building::Update(float dt) {
    if (quiet_ > 0.0f) {
        quiet_ -= dt;
        if (quiet_ <= 0.0f) {
            quiet_ = 0.0f;
            isDragging = false;
        }
    }
}

void Building::Click() {
    if (isDragging || !onClick_) {
        return;
    }
    onClick_(*this);
}

bool Building::NotiShown() const {
    return ui_.scene.ActiveSelf(noti_);
}

bool Building::TrailShown() const {
    return ui_.scene.ActiveSelf(trail_);
}

}  // namespace cf::village
