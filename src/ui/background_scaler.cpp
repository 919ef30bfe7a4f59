#include "ui/background_scaler.h"

#include "ui/game_helper.h"

namespace cf::ui {

void BackgroundScaler::OnEnable(scene::Scene& scene, scene::ObjectId self) {
    if (started) {
        return;
    }
    started = true;
    if (screen != nullptr && GameHelper::GetDeviceRes(*screen) == render::DeviceRatio::Ratio_43) {
        scene.SetLocalScale(self, scale);
    }
}

}  // namespace cf::ui
