#pragma once

#include <functional>
#include <string>

#include "platform/scene/scene.h"
#include "ui/ui_context.h"
#include "village/catalogue_data.h"

namespace cf::village {

// What a building reads to decide its mark and its look; all of it outlives the building.
struct BuildingServices {
    const CakeGameData& catalogue;
    // The upgrade level stored for this building (CakeShop), 1 when there is no row.
    std::function<int()> level;
};

// A building of the village: a construction site until its tutorial flag unlocks it, then the
// catalogue's picture with its trail, notification mark and upgrade badge. A click opens what
// the building is for, unless the pointer dragged the village since it pressed the building.
class Building {
public:
    // Seconds after a drag's release during which the building still ignores its click (the
    // button acts a moment after the release).
    static constexpr float kDragQuietSeconds = 0.3f;

    Building(ui::UiContext& ui, scene::ObjectId parent, std::string buildingId,
             BuildingServices services, std::function<void(Building&)> onClick,
             std::function<void(Building&)> onUpgrade);

    void SetBuilding();
    void SetBuildingImg(bool shown);
    void CheckNotification();
    const CakeBuilding* GetBuilding() const { return building_; }
    bool Locked() const;
    bool ShowsConstruction() const;

    // Drag bookkeeping, stepped by the village's scroller.
    void BeginDrag() { isDragging = true; }
    void EndDrag() { quiet_ = kDragQuietSeconds; }
    void Update(float dt);

    const std::string& buildingId() const { return buildingId_; }
    scene::ObjectId Root() const { return root_; }
    bool NotiShown() const;
    bool TrailShown() const;
    int Level() const { return services_.level ? services_.level() : 1; }

    bool isDragging = false;

private:
    void Click();
    std::string UnlockFlag() const;

    ui::UiContext& ui_;
    std::string buildingId_;
    BuildingServices services_;
    std::function<void(Building&)> onClick_;
    scene::ObjectId root_;
    scene::ObjectId buildingImg_;
    scene::ObjectId upgradeLook_;
    scene::ObjectId trail_;
    scene::ObjectId noti_;
    scene::ObjectId upgradeBadge_;
    scene::ObjectId levelLabel_;
    const CakeBuilding* building_ = nullptr;
    float quiet_ = 0.0f;
};

}  // namespace cf::village
