#pragma once

#include "platform/render/device_ratio.h"

// Where the board sits on screen and how far the camera zooms, by screen-shape class. Pure
// functions so every class can be checked without a screen of that shape.
namespace cf::systems {

// Orthographic view size (half the visible height) for a board `width` columns wide.
float MainCameraViewSize(render::DeviceRatio ratio, int width, float defaultZoomLevel);

// The margin above the board, in world units.
float BoardTopMargin(render::DeviceRatio ratio, int height);

// World height of the board's vertical middle once centred.
float BoardVerticalMiddle(render::DeviceRatio ratio, int height);

}  // namespace cf::systems
