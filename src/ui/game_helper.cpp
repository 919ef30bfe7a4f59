#include "ui/game_helper.h"

#include <utility>

#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "ui/constants.h"

namespace cf::ui {
namespace {

struct HelperState {
    std::unique_ptr<Vibrator> vibrator = std::make_unique<DesktopVibrator>();
    std::unique_ptr<http::RemoteTextureLoader> loader =
        std::make_unique<http::OfflineTextureLoader>();
};

HelperState& State() {
    thread_local HelperState state;  // each thread plays its own game
    return state;
}

bool SwitchOn(const prefs::Preferences& store, std::string_view key, std::int32_t defaultValue) {
    return store.GetInt(key, defaultValue) == 1;
}

}  // namespace

void GameHelper::SetScreenSize(render::ScreenSize& screen, int width, int height) {
    if (width <= 0 || height <= 0) {
        log::Error("screen size " + std::to_string(width) + " x " + std::to_string(height) +
                   " is not a screen; keeping " + std::to_string(screen.width) + " x " +
                   std::to_string(screen.height));
        return;
    }
    screen.width = width;
    screen.height = height;
}

render::DeviceRatio GameHelper::GetDeviceRes(const render::ScreenSize& screen) {
    return render::DeviceRatioFor(screen.width, screen.height);
}

bool GameHelper::GameVibrateOn(const prefs::Preferences& store) {
    return SwitchOn(store, Constants::GameVibrateKey, Constants::GameVibrateDefault);
}
bool GameHelper::NoAdsVersion(const prefs::Preferences& store) {
    return SwitchOn(store, Constants::GameAdsKey, Constants::GameAdsDefault);
}

void GameHelper::VibrateDevice(const prefs::Preferences& store) {
    if (GameVibrateOn(store)) {
        State().vibrator->Vibrate();
    }
}

std::unique_ptr<Vibrator> GameHelper::InstallVibrator(std::unique_ptr<Vibrator> vibrator) {
    if (!vibrator) {
        vibrator = std::make_unique<DesktopVibrator>();
    }
    return std::exchange(State().vibrator, std::move(vibrator));
}

std::int32_t GameHelper::GetInt4Key(const prefs::Preferences& store, std::string_view key,
                                    std::int32_t defaultValue) {
    return store.GetInt(key, defaultValue);
}
void GameHelper::SetInt4Key(prefs::Preferences& store, std::string_view key, std::int32_t value) {
    store.SetInt(key, value);
}
bool GameHelper::GetBool4Key(const prefs::Preferences& store, std::string_view key) {
    return SwitchOn(store, key, 0);
}
void GameHelper::SetBool4Key(prefs::Preferences& store, std::string_view key, bool value) {
    store.SetInt(key, value ? 1 : 0);
}

void GameHelper::GetRemoteTexture(std::string url,
                                  std::function<void(std::optional<http::RemoteImage>)> done) {
    std::string forLog = url;
    State().loader->Request(std::move(url), [forLog = std::move(forLog), done = std::move(done)](
                                                http::RemoteImageResult result) {
        if (!result.image) {
            log::Error("remote image " + forLog + ": " + result.error);
        }
        if (done) {
            done(std::move(result.image));
        }
    });
}

void GameHelper::PollRemoteTextures() {
    State().loader->Poll();
}

std::unique_ptr<http::RemoteTextureLoader> GameHelper::InstallRemoteTextureLoader(
    std::unique_ptr<http::RemoteTextureLoader> loader) {
    if (!loader) {
        loader = std::make_unique<http::OfflineTextureLoader>();
    }
    return std::exchange(State().loader, std::move(loader));
}

}  // namespace cf::ui
