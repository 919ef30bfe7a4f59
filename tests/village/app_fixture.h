#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/player_account.h"
#include "persistence/database_file.h"
#include "platform/prefs/preferences.h"
#include "play/headless_game.h"
#include "ui/base_screen.h"

namespace cf::test {

// An account the test signs in and out, recording what the screens asked of it.
class RecordingAccount final : public online::PlayerAccount {
public:
    bool LoggedIn() const override { return loggedIn; }
    void FBLogin() override { calls.emplace_back("FBLogin"); }
    void Logout() override { calls.emplace_back("Logout"); }
    void LoginWithDeviceId() override { calls.emplace_back("LoginWithDeviceId"); }
    void ForgetCachedPlayerData() override { calls.emplace_back("ForgetCachedPlayerData"); }
    void ClearReadyFlags() override { calls.emplace_back("ClearReadyFlags"); }

    bool loggedIn = false;
    std::vector<std::string> calls;
};

struct AppOptions {
    std::vector<std::pair<std::string, std::int32_t>> prefs;
    render::ScreenSize screen{1080, 1920};
    // The player's database; none: the game runs without one.
    std::optional<persistence::DatabaseLocation> database = std::nullopt;
};

// The whole game headless from its home screen, with the configuration of tests/data/rules, an
// in-memory preferences store and a recording account.
class AppFixture {
public:
    explicit AppFixture(AppOptions options = {});
    ~AppFixture();
    AppFixture(const AppFixture&) = delete;
    AppFixture& operator=(const AppFixture&) = delete;

    ui::BaseScreen& Current();
    template <class T>
    T& CurrentAs() {
        return dynamic_cast<T&>(Current());
    }
    // Taps the current screen's button (or an open popup's), then lets any change of screen end.
    void Press(std::string_view owner, std::string_view button);
    void FinishScreenChange();

    // The game's preferences.
    prefs::Preferences& Prefs() { return store_; }

private:
    prefs::Preferences store_;

public:
    RecordingAccount* account = nullptr;  // owned by the game's screens
    std::unique_ptr<play::HeadlessGame> game;
};

}  // namespace cf::test
