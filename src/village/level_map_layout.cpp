#include "village/level_map_layout.h"

#include <algorithm>
#include <cmath>

namespace cf::village::map_layout {

namespace {

// Canvas units per world unit of the map's design: the cloud, avatar and bobbing distances were
// set in world units.
constexpr float kWorldUnit = 60.0f;

bool IsTall(render::DeviceRatio ratio) {
    return ratio == render::DeviceRatio::Ratio_189 || ratio == render::DeviceRatio::Ratio_198;
}

}  // namespace

ui::Vec2 ButtonPosition(int level) {
    const int index = std::clamp(level, 1, kLevelCount) - 1;
    const int piece = index / kLevelsPerPiece;
    const int inPiece = index % kLevelsPerPiece;
    const float x = kPathAmplitude * std::sin(kPathStep * static_cast<float>(index));
    const float y = kPieceHeight * static_cast<float>(piece) + kFirstLevelOffset +
                    kLevelSpacing * static_cast<float>(inPiece);
    return {x, y};
}

int ExploredPieces(int nextLevel) {
    return std::clamp(nextLevel / kLevelsPerPiece + 2, 0, kPieceCount);
}

int MapLevel(int storedNextLevel) {
    return std::clamp(storedNextLevel, 1, kLevelCount);
}

float CloudOffset(render::DeviceRatio ratio) {
    if (ratio == render::DeviceRatio::Ratio_43) {
        return 14.0f * kWorldUnit;
    }
    return (IsTall(ratio) ? 10.0f : 12.0f) * kWorldUnit;
}

float AvatarOffset(render::DeviceRatio ratio) {
    float offset = 1.8f * kWorldUnit;
    if (IsTall(ratio)) {
        offset -= 0.3f * kWorldUnit;
    } else if (ratio == render::DeviceRatio::Ratio_43) {
        offset += 0.3f * kWorldUnit;
    }
    return offset;
}

}  // namespace cf::village::map_layout
