#include "village/village_content.h"

#include "economy/shop/buy_coins_popup.h"
#include "economy/shop/shop_popups.h"
#include "persistence/sql_service.h"
#include "platform/prefs/preferences.h"
#include "ui/elements.h"
#include "ui/pointer_router.h"
#include "ui/popup_kit.h"
#include "village/building_upgrade_popup.h"
#include "village/decoration_popup.h"
#include "village/village_layout.h"

namespace cf::village {

using ui::RectTransform;

namespace {

constexpr std::string_view kCakeLibraryPopup = "Popups/CakeLibraryPopup";

persistence::SQLService* Database() {
    return persistence::SQLService::instance();
}

}  // namespace

VillageContent::VillageContent(ui::BaseScreen& screen, scene::ObjectId canvas,
                               std::shared_ptr<const CakeGameData> catalogue, VillageHooks hooks)
    : screen_(screen),
      ui_(screen.Ui()),
      catalogue_(catalogue ? std::move(catalogue) : std::make_shared<const CakeGameData>()),
      hooks_(std::move(hooks)) {
    scene::Scene& scene = ui_.scene;
    view_ = ui::CreateElement(scene, "VillageView", canvas, RectTransform::Stretch());
    map_ = ui::CreateImage(
        scene, "VillageMap", view_, RectTransform::Fixed(layout::kSceneSize),
        ui::Image{.sprite = "village_scene", .sortingOrder = -10, .raycastTarget = true});
    for (int type = 0; type < kDecorationTypeCount; ++type) {
        const auto kind = static_cast<DecorationType>(type);
        DecorationGroup& group = groups_[static_cast<std::size_t>(type)];
        group.root = ui::CreateElement(scene, std::string(DecorationTypeName(kind)) + "Group", map_,
                                       RectTransform::Stretch());
        std::vector<const CakeExteriorItem*> variants;
        if (ShowsVariantObject(kind)) {
            for (const CakeExteriorItem& item : catalogue_->exteriorsData.Items) {
                if (item.Type == kind) {
                    variants.push_back(&item);
                }
            }
        }
        const auto spots = layout::PlacesOf(kind);
        for (std::size_t i = 0; i < spots.size(); ++i) {
            group.places.push_back(std::make_unique<Exterior>(
                ui_, group.root, "Place" + std::to_string(i), kind, spots[i], variants));
        }
        scene.SetActive(group.root, false);
    }
    for (const layout::BuildingSpot& spot : layout::kBuildings) {
        const std::string id(spot.id);
        buildings_.push_back(std::make_unique<Building>(
            ui_, map_, id,
            BuildingServices{.catalogue = *catalogue_,
                             .level = [this, id] { return StoredLevel(id); }},
            [this](Building& building) { OnBuildingClick(building); },
            [this](Building& building) { OnUpgrade(building); }));
    }
    overlay_ = std::make_unique<DecorationPositionOverlay>(
        ui_, canvas, groups_, FindBuilding("Store"),
        OverlayHooks{
            .activeMapVisual = hooks_.activeMapVisual,
            .reopenPopup =
                [this] {
                    screen_.OpenPopup<DecorationPopup>(std::string(DecorationPopup::kResource));
                },
            .moveCameraTo =
                [this](float y) {
                    camera_.MoveTo(y);
                    ApplyCamera();
                },
            .addExteriorDB = [this](const CakeExteriorItem& item,
                                    const CakeExteriorItem* prev) { AddExteriorDB(item, prev); },
        });
}

int VillageContent::StoredLevel(std::string_view id) const {
    persistence::SQLService* sql = Database();
    const auto row = sql != nullptr ? sql->GetBuildingData(id) : std::nullopt;
    return row ? row->Level : 1;
}

Building* VillageContent::FindBuilding(std::string_view id) {
    for (const auto& building : buildings_) {
        if (building->buildingId() == id) {
            return building.get();
        }
    }
    return nullptr;
}

void VillageContent::Start() {
    camera_.SetSize(layout::kSceneSize.y, ui_.CanvasSize().y);
    camera_.SetPosition(camera_.minPosition());
    prefs::Preferences& prefs = ui_.services.prefs;
    if (prefs.GetInt("tut_enabled", 0) == 0) {
        const int next = prefs.GetInt("next_level", 0);
        const auto done = [&](const char* unlock, const char* bought) {
            return prefs.GetInt(unlock, 0) != 0 && prefs.GetInt(bought, 0) != 0;
        };
        const char* target = nullptr;
        if (next == 11 && !done("tut_unlockShop", "tut_buyPowerup")) {
            target = "Shop";
        } else if (next == 8 && !done("tut_unlockLab", "tut_buyCake")) {
            target = "Lab";
        } else if (next == 5 && !done("tut_unlockStore", "tut_buyDecoration")) {
            target = "Store";
        }
        if (target != nullptr) {
            ShowBuilding(*FindBuilding(target));
        }
    }
    ApplyCamera();
    InitExteriors();
}

void VillageContent::ShowBuilding(const Building& building) {
    camera_.MoveTo(ui_.scene.LocalPosition(building.Root()).y);
    ApplyCamera();
}

void VillageContent::InitExteriors() {
    persistence::SQLService* sql = Database();
    if (sql == nullptr) {
        return;
    }
    for (const persistence::CakeShopExterior& row : sql->GetExteriorDBUsing()) {
        if (const CakeExteriorItem* item = catalogue_->FindItem(row.ExteriorID)) {
            CreateExteriorGroup(*item);
        }
    }
}

void VillageContent::CreateExteriorGroup(const CakeExteriorItem& item) {
    DecorationGroup& group = groups_[static_cast<std::size_t>(item.Type)];
    ui_.scene.SetActive(group.root, true);
    for (const auto& place : group.places) {
        place->SetExteriorData(item);
    }
}

void VillageContent::AddExteriorDB(const CakeExteriorItem& item, const CakeExteriorItem* prevItem) {
    persistence::SQLService* sql = Database();
    if (sql == nullptr) {
        return;  // nothing is kept, so nothing is paid
    }
    if (sql->GetExterior(item.Name)) {
        EditExterior(item, 1);
    } else {
        sql->AddExterior({.ID = 0, .ExteriorID = item.Name, .Using = 1});
        if (hooks_.spendStars) {
            hooks_.spendStars(item.Price);
        }
    }
    if (prevItem != nullptr && prevItem != &item) {
        EditExterior(*prevItem, 0);
    }
}

void VillageContent::EditExterior(const CakeExteriorItem& item, int use) {
    persistence::SQLService* sql = Database();
    if (sql == nullptr) {
        return;
    }
    if (auto row = sql->GetExterior(item.Name)) {
        row->Using = use;
        sql->EditExterior(*row);
    }
}

void VillageContent::OpenDecorationOverlay(const CakeExteriorItem& item) {
    overlay_->Open(item);
}

void VillageContent::UpgradeBuilding(const persistence::CakeShop& row) {
    if (persistence::SQLService* sql = Database()) {
        sql->UpgradeBuilding(row);
    }
    if (Building* building = FindBuilding(row.ShopID)) {
        building->SetBuilding();
    }
}

void VillageContent::RefreshBuildings() {
    for (const auto& building : buildings_) {
        building->SetBuilding();
        building->CheckNotification();
    }
}

void VillageContent::OnBuildingClick(Building& building) {
    if (building.ShowsConstruction()) {
        return;
    }
    const std::string& id = building.buildingId();
    if (id == "Store") {
        screen_.OpenPopup<DecorationPopup>(std::string(DecorationPopup::kResource));
    } else if (id == "Lab") {
        screen_.OpenPopup<ui::Popup>(std::string(kCakeLibraryPopup), [&building](ui::Popup& popup) {
            popup.OnClose.AddListener([&building] { building.CheckNotification(); });
        });
    } else if (id == "Shop") {
        screen_.OpenPopup<economy::BuyCoinsPopup>(
            std::string(economy::shop_names::BuyCoins),
            [](economy::BuyCoinsPopup& popup) { popup.OnTab(0); });
    }
}

void VillageContent::OnUpgrade(Building& building) {
    const CakeBuilding* shown = building.GetBuilding();
    if (building.ShowsConstruction() || shown == nullptr) {
        return;
    }
    screen_.OpenPopup<UpgradeBuildingPopup>(
        std::string(UpgradeBuildingPopup::kResource),
        [shown](UpgradeBuildingPopup& popup) { popup.SetCakeShop(*shown); });
}

void VillageContent::Update(float dt) {
    for (const auto& building : buildings_) {
        building->Update(dt);
    }
    for (const DecorationGroup& group : groups_) {
        for (const auto& place : group.places) {
            place->Update(dt);
        }
    }
    ReadPointer();
    camera_.Step(dt);
    ApplyCamera();
}

void VillageContent::ReadPointer() {
    if (hooks_.pointer == nullptr) {
        return;
    }
    const input::PointerState& pointer = *hooks_.pointer;
    const bool held = hooks_.cameraHeld && hooks_.cameraHeld();
    if (held || screen_.HasOpenPopup() || screen_.LoadingPopups() > 0) {
        camera_.Release();
        camera_.Stop();
        pressedBuilding_ = nullptr;
        return;
    }
    const float y = ui_.canvas.ScreenToCanvas({pointer.x, pointer.y}).y;
    if (pointer.wentDown) {
        const scene::ObjectId pressed = ui_.pointer.Pressed();
        if (pressed == map_ || ui_.scene.IsDescendantOf(pressed, map_)) {
            camera_.Press(y);
            pressedBuilding_ = nullptr;
            for (const auto& building : buildings_) {
                if (ui_.scene.IsDescendantOf(pressed, building->Root()) ||
                    pressed == building->Root()) {
                    pressedBuilding_ = building.get();
                }
            }
        }
    }
    if (camera_.Pressed()) {
        camera_.Hold(y);
        if (camera_.Dragged() && pressedBuilding_ != nullptr && !pressedBuilding_->isDragging) {
            pressedBuilding_->BeginDrag();
        }
        if (pointer.wentUp || !pointer.held) {
            camera_.Release();
            if (pressedBuilding_ != nullptr && pressedBuilding_->isDragging) {
                pressedBuilding_->EndDrag();
            }
            pressedBuilding_ = nullptr;
        }
    } else if (pointer.wheel != 0.0f) {
        camera_.Wheel(pointer.wheel);
    }
}

ui::Vec2 VillageContent::ViewPoint(ui::Vec2 villagePoint) const {
    const scene::Vec3 map = ui_.scene.WorldPosition(map_);
    return {map.x + villagePoint.x, map.y + villagePoint.y};
}

void VillageContent::ApplyCamera() {
    const float y = -camera_.Position();
    if (y == appliedCamera_) {
        return;
    }
    appliedCamera_ = y;
    if (auto* rect = ui_.scene.GetComponent<RectTransform>(map_)) {
        rect->anchoredPosition.y = y;
    }
    ui_.scene.SetLocalPosition(map_, {0.0f, y, 0.0f});
}

nlohmann::ordered_json VillageContent::Dump() const {
    nlohmann::ordered_json buildings = nlohmann::ordered_json::object();
    for (const auto& building : buildings_) {
        const CakeBuilding* shown = building->GetBuilding();
        buildings[building->buildingId()] = {
            {"shows", shown != nullptr ? shown->BuildingID : std::string()},
            {"noti", building->NotiShown()},
            {"trail", building->TrailShown()},
            {"level", building->Level()},
        };
    }
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    for (int type = 0; type < kDecorationTypeCount; ++type) {
        const DecorationGroup& group = groups_[static_cast<std::size_t>(type)];
        nlohmann::ordered_json places = nlohmann::ordered_json::array();
        for (const auto& place : group.places) {
            const CakeExteriorItem* item = place->GetExteriorItem();
            const CakeExteriorItem* preview = place->GetSample();
            places.push_back({
                {"item", item != nullptr ? nlohmann::ordered_json(item->Name) : nullptr},
                {"preview", preview != nullptr ? nlohmann::ordered_json(preview->Name) : nullptr},
            });
        }
        groups.push_back({
            {"type", DecorationTypeName(static_cast<DecorationType>(type))},
            {"shown", ui_.scene.ActiveSelf(group.root)},
            {"places", std::move(places)},
        });
    }
    nlohmann::ordered_json overlay = nullptr;
    if (overlay_->Shown() && overlay_->sampleItem != nullptr) {
        overlay = {{"type", DecorationTypeName(overlay_->sampleItem->Type)},
                   {"sample", overlay_->sampleItem->Name}};
    }
    return {{"buildings", std::move(buildings)},
            {"groups", std::move(groups)},
            {"camera", camera_.Position()},
            {"overlay", std::move(overlay)}};
}

}  // namespace cf::village
