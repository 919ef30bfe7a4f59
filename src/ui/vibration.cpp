/*
 * Logs the first vibrate request of each DesktopVibrator object and drops later ones.
 */
#include "ui/vibration.h"

#include "platform/log/log.h"

namespace cf::ui {

void DesktopVibrator::Vibrate() {
    if (!logged_) {
        log::Info("vibration: this device has no vibration motor; vibrate requests are ignored");
        logged_ = true;
    }
}

}  // namespace cf::ui
