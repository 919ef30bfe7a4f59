#pragma once

#include "platform/render/device_ratio.h"
#include "ui/rect_transform.h"

// Where things sit on the level map. The map is one tall strip of ten chapter pieces, level 1 at
// the bottom; positions are canvas units in the strip, x from its centre line, y from its bottom
// edge. tools/map_pieces.py draws the path of the piece art with the same formula, so the two
// must change together.
namespace cf::village::map_layout {

inline constexpr int kLevelCount = 200;
inline constexpr int kPieceCount = 10;
inline constexpr int kLevelsPerPiece = 20;
inline constexpr float kPieceWidth = 1280.0f;
inline constexpr float kPieceHeight = 3000.0f;
inline constexpr float kMapHeight = kPieceHeight * kPieceCount;
inline constexpr float kButtonSize = 150.0f;
inline constexpr float kLevelSpacing = 140.0f;      // vertical distance between two levels
inline constexpr float kFirstLevelOffset = 150.0f;  // level 1 of a piece above the piece's bottom
inline constexpr float kPathAmplitude = 360.0f;
inline constexpr float kPathStep = 0.5f;  // radians of the winding path per level

// The centre of a level's button; a level outside 1..200 is placed as the nearest one.
ui::Vec2 ButtonPosition(int level);

// How many of the ten pieces show their explored picture for this next level: pieces 0 to
// next / 20 + 1, at most all ten.
int ExploredPieces(int nextLevel);

// "next_level" as the map uses it: 0 or less reads as 1, more than 200 as 200.
int MapLevel(int storedNextLevel);

// The cloud's lower edge above the current level's button, by screen shape.
float CloudOffset(render::DeviceRatio ratio);
// Where the avatar stands above a button, by screen shape.
float AvatarOffset(render::DeviceRatio ratio);
// The offset of a walk's starting point, whatever the screen shape.
inline constexpr float kAvatarBaseOffset = 108.0f;

}  // namespace cf::village::map_layout
