#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "board/level_difficulty.h"
#include "economy/star_system.h"
#include "online/backend_services.h"
#include "online/player_account.h"
#include "platform/frame/engine.h"
#include "play/game_assembly.h"
#include "ui/screen_manager.h"
#include "village/catalogue_data.h"

namespace cf::village {

struct AppScreensOptions {
    // The online account the home screen signs in with; null: the back end's when `backend` has a
    // title configured, else signed out.
    std::unique_ptr<online::PlayerAccount> account;
    // The back end, made once by the program and kept past every screen; null: none. Polled each
    // frame from here.
    online::BackendServices* backend = nullptr;
    // Frames a screen takes to load, as an asynchronous scene load would.
    int loadFrames = 2;
};

// The whole game's screens beside the game screen: "HomeScreen", "MainScreen" and
// "LevelScreen", with what they share across screen changes (the account, the star balance, the
// back end and its ranking popup). The game screen's exit leads to the level map.
class AppScreens final : public play::ScreenSet {
public:
    static constexpr std::string_view kFirstScreen = "HomeScreen";
    static constexpr std::array<std::string_view, 4> kScreenNames = {"HomeScreen", "MainScreen",
                                                                     "LevelScreen", "GameScreen"};

    AppScreens(play::GameAssembly& game, AppScreensOptions options);
    // The back end outlives the screens: its Facebook manager stops opening popups on them.
    ~AppScreens() override;
    AppScreens(const AppScreens&) = delete;
    AppScreens& operator=(const AppScreens&) = delete;

    online::PlayerAccount& Account() { return *account_; }
    // Runs the back end's answers and waits that are due, and the remote pictures.
    void Update(float dt) override;
    economy::StarSystem& Stars() { return stars_; }

    // The player's Facebook picture for the level map's marker, when the back end has the player
    // signed in and the picture has loaded; empty otherwise.
    std::string FacebookAvatar() const;

    // Tells the next game screen to play "last_selected_level".
    static void ComingFromLevelScreen(frame::Engine& engine);

private:
    online::BackendServices* backend_ = nullptr;
    std::unique_ptr<online::PlayerAccount> account_;
    std::shared_ptr<const board::LevelDifficulty> difficulty_;
    economy::StarSystem stars_;
    std::shared_ptr<const CakeGameData> catalogue_;
};

// For GameAssemblyOptions::screens.
play::ScreenSetFactory AppScreenSet(AppScreensOptions options = {});

}  // namespace cf::village
