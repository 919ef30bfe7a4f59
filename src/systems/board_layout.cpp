#include "systems/board_layout.h"

namespace cf::systems {

float MainCameraViewSize(render::DeviceRatio ratio, int width, float defaultZoomLevel) {
    float size = 11.25f;
    if (ratio == render::DeviceRatio::Ratio_189 || ratio == render::DeviceRatio::Ratio_198) {
        size = 12.5f;
    } else if (ratio == render::DeviceRatio::Ratio_43) {
        size = 13.0f;
    }
    // Narrow boards zoom in.
    const float zoom =
        width > 8 ? defaultZoomLevel : defaultZoomLevel + static_cast<float>(9 - width) / 30.0f;
    return size / zoom;
}

float BoardTopMargin(render::DeviceRatio ratio, int height) {
    switch (ratio) {
        case render::DeviceRatio::Ratio_189:
        case render::DeviceRatio::Ratio_198:
            return 0.05f * static_cast<float>(height - 4) + 2.0f;
        case render::DeviceRatio::Ratio_43:
            return 0.2f * static_cast<float>(height - 4) + 2.0f;
        case render::DeviceRatio::Ratio_169:
        case render::DeviceRatio::Unknow:
            break;
    }
    return 2.0f;
}

float BoardVerticalMiddle(render::DeviceRatio ratio, int height) {
    return -(BoardTopMargin(ratio, height) + 0.13f * static_cast<float>(height));
}

}  // namespace cf::systems
