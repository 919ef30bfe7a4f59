#pragma once

namespace cf::ui {

// How the device buzzes once. Backends: a phone's motor, or none on a desktop.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void Vibrate() = 0;
};

// Desktops have no motor: the first request is logged so a tester knows it happened, the rest are
// dropped quietly.
class DesktopVibrator final : public Vibrator {
public:
    void Vibrate() override;

private:
    bool logged_ = false;
};

}  // namespace cf::ui
