#pragma once

#include <array>
#include <span>
#include <string_view>

#include "ui/rect_transform.h"
#include "village/catalogue_data.h"

// Where things stand in the village scene: canvas units, origin at the scene's centre, y up. The
// scene is drawn as wide as the canvas and runs from the Store at the bottom to the Shop at the
// top.
namespace cf::village::layout {

inline constexpr ui::Vec2 kSceneSize{1280.0f, 3840.0f};

struct PlaceSpot {
    ui::Vec2 position;
    bool flip = false;
};

struct BuildingSpot {
    std::string_view id;
    ui::Vec2 position;
};

inline constexpr ui::Vec2 kBuildingSize{420.0f, 360.0f};
inline constexpr std::array<BuildingSpot, 3> kBuildings = {{
    {"Store", {-290.0f, -640.0f}},
    {"Lab", {300.0f, -80.0f}},
    {"Shop", {-280.0f, 1080.0f}},
}};

// The places of each decoration group, by DecorationType.
std::span<const PlaceSpot> PlacesOf(DecorationType type);
// How large a decoration of that kind is drawn at its place.
ui::Vec2 PlaceSize(DecorationType type);

}  // namespace cf::village::layout
