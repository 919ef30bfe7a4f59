#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http/remote_texture.h"
#include "platform/prefs/preferences.h"
#include "platform/render/device_ratio.h"
#include "platform/render/geometry.h"
#include "ui/vibration.h"

namespace cf::ui {

// Helpers the screens share: the screen shape and the stored switches of the game's own services,
// vibration and remote images. The vibration and image backends are kept per thread.
class GameHelper {
public:
    // The game's screen (GameServices::screen), set by the window backend or the simulator. A side
    // that is not positive is refused with an error and the previous size kept.
    static void SetScreenSize(render::ScreenSize& screen, int width, int height);
    static render::DeviceRatio GetDeviceRes(const render::ScreenSize& screen);

    static bool GameVibrateOn(const prefs::Preferences& store);
    static bool NoAdsVersion(const prefs::Preferences& store);

    // Buzzes once when GameVibrateOn(store).
    static void VibrateDevice(const prefs::Preferences& store);
    // Null restores the desktop backend. Returns the previous backend.
    static std::unique_ptr<Vibrator> InstallVibrator(std::unique_ptr<Vibrator> vibrator);

    static std::int32_t GetInt4Key(const prefs::Preferences& store, std::string_view key,
                                   std::int32_t defaultValue);
    static void SetInt4Key(prefs::Preferences& store, std::string_view key, std::int32_t value);
    // True when the stored integer is 1 (absent reads as 0); written as 1 or 0.
    static bool GetBool4Key(const prefs::Preferences& store, std::string_view key);
    static void SetBool4Key(prefs::Preferences& store, std::string_view key, bool value);

    // Asynchronous: `done` runs later on the main thread (from PollRemoteTextures) with the image,
    // or with nothing after a network or HTTP error, which is logged.
    static void GetRemoteTexture(std::string url,
                                 std::function<void(std::optional<http::RemoteImage>)> done);
    static void PollRemoteTextures();
    // Null restores the offline backend. Returns the previous backend.
    static std::unique_ptr<http::RemoteTextureLoader> InstallRemoteTextureLoader(
        std::unique_ptr<http::RemoteTextureLoader> loader);
};

}  // namespace cf::ui
