#pragma once

#include <array>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "persistence/records.h"
#include "platform/input/pointer.h"
#include "ui/base_screen.h"
#include "village/building.h"
#include "village/camera_scroller.h"
#include "village/catalogue_data.h"
#include "village/decoration_overlay.h"

namespace cf::village {

// What the village content takes from its screen.
struct VillageHooks {
    std::function<void(bool)> activeMapVisual;
    std::function<void(int)> spendStars;
    // The frame's pointer; null: the village does not scroll by the pointer.
    const input::PointerState* pointer = nullptr;
    // True holds the camera still (a village tutorial is on); unset: never held.
    std::function<bool()> cameraHeld{};
};

// The village inside the village screen: the tall scene with its buildings and decoration groups,
// the camera that scrolls it, the placement overlay, and what the player owns in the database.
class VillageContent {
public:
    VillageContent(ui::BaseScreen& screen, scene::ObjectId canvas,
                   std::shared_ptr<const CakeGameData> catalogue, VillageHooks hooks);

    // When the screen starts: the shown decorations, the camera's size and start.
    void Start();
    // After the screen's other per-frame work: the scroll and the buildings' drag state.
    void Update(float dt);

    void InitExteriors();
    void CreateExteriorGroup(const CakeExteriorItem& item);
    void AddExteriorDB(const CakeExteriorItem& item, const CakeExteriorItem* prevItem);
    void EditExterior(const CakeExteriorItem& item, int use);
    void OpenDecorationOverlay(const CakeExteriorItem& item);
    void UpgradeBuilding(const persistence::CakeShop& row);
    // Re-reads the buildings' lock state (the tutorial unlocks them).
    void RefreshBuildings();

    Building* FindBuilding(std::string_view id);
    // Scrolls `building` into the middle of the view.
    void ShowBuilding(const Building& building);
    CameraScroller& Camera() { return camera_; }
    // The canvas point where the camera shows the village position `villagePoint` (the scene's
    // units, origin at its centre).
    ui::Vec2 ViewPoint(ui::Vec2 villagePoint) const;
    DecorationPositionOverlay& Overlay() { return *overlay_; }
    const DecorationGroups& Groups() const { return groups_; }
    const CakeGameData* Catalogue() const { return catalogue_.get(); }

    // The dump's "village" field.
    nlohmann::ordered_json Dump() const;

private:
    void OnBuildingClick(Building& building);
    void OnUpgrade(Building& building);
    void ReadPointer();
    void ApplyCamera();
    int StoredLevel(std::string_view id) const;

    ui::BaseScreen& screen_;
    ui::UiContext& ui_;
    std::shared_ptr<const CakeGameData> catalogue_;
    VillageHooks hooks_;
    scene::ObjectId view_;
    scene::ObjectId map_;
    DecorationGroups groups_;
    std::vector<std::unique_ptr<Building>> buildings_;
    std::unique_ptr<DecorationPositionOverlay> overlay_;
    CameraScroller camera_;
    Building* pressedBuilding_ = nullptr;
    float appliedCamera_ = 1.0e9f;
};

}  // namespace cf::village
