#include "village/village_layout.h"

namespace cf::village::layout {

namespace {

constexpr PlaceSpot kTrees[] = {
    {{-520.0f, -1640.0f}}, {{520.0f, -760.0f}}, {{-540.0f, 360.0f}}, {{520.0f, 1560.0f}}};
constexpr PlaceSpot kBushes[] = {
    {{-90.0f, -1520.0f}}, {{-520.0f, -300.0f}}, {{470.0f, 620.0f}}, {{60.0f, 1420.0f}}};
constexpr PlaceSpot kLights[] = {
    {{140.0f, -1320.0f}}, {{-140.0f, -560.0f}}, {{150.0f, 420.0f}}, {{-150.0f, 1320.0f}}};
// Benches on the right of the road face left: their pictures are mirrored there.
constexpr PlaceSpot kBenches[] = {
    {{-470.0f, -960.0f}, false}, {{470.0f, -300.0f}, true}, {{470.0f, 1180.0f}, true}};
constexpr PlaceSpot kFountains[] = {{{10.0f, -860.0f}}};
constexpr PlaceSpot kTiles[] = {{{-30.0f, -1790.0f}},
                                {{140.0f, -1090.0f}},
                                {{-150.0f, -220.0f}},
                                {{110.0f, 700.0f}},
                                {{-110.0f, 1640.0f}}};
constexpr PlaceSpot kBarns[] = {{{400.0f, -1560.0f}}, {{-420.0f, 760.0f}, true}};
constexpr PlaceSpot kHouses[] = {{{-400.0f, -130.0f}}, {{400.0f, 1000.0f}, true}};

}  // namespace

std::span<const PlaceSpot> PlacesOf(DecorationType type) {
    switch (type) {
        case DecorationType::Tree:
            return kTrees;
        case DecorationType::Bush:
            return kBushes;
        case DecorationType::Light:
            return kLights;
        case DecorationType::Bench:
            return kBenches;
        case DecorationType::Fountain:
            return kFountains;
        case DecorationType::Tile:
            return kTiles;
        case DecorationType::Barn:
            return kBarns;
        case DecorationType::House:
            return kHouses;
    }
    return {};
}

ui::Vec2 PlaceSize(DecorationType type) {
    switch (type) {
        case DecorationType::Tree:
            return {220.0f, 260.0f};
        case DecorationType::Bush:
            return {160.0f, 120.0f};
        case DecorationType::Light:
            return {80.0f, 200.0f};
        case DecorationType::Bench:
            return {200.0f, 120.0f};
        case DecorationType::Fountain:
            return {220.0f, 200.0f};
        case DecorationType::Tile:
            return {160.0f, 100.0f};
        case DecorationType::Barn:
            return {300.0f, 270.0f};
        case DecorationType::House:
            return {300.0f, 290.0f};
    }
    return {};
}

}  // namespace cf::village::layout
