#include "village/app_fixture.h"

#include <stdexcept>

#include "app/sim/sim_buttons.h"
#include "board/game_configuration.h"
#include "platform/random/random.h"
#include "village/app_screens.h"

namespace cf::test {

AppFixture::AppFixture(AppOptions options) {
    for (const auto& [key, value] : options.prefs) {
        store_.SetInt(key, value);
    }
    play::HeadlessGameOptions gameOptions;
    const std::string config = std::string(CRUMBFOLD_TEST_DATA) + "/rules/GameConfiguration.json";
    gameOptions.config = std::make_shared<const board::GameConfiguration>(
        board::ReadGameConfigurationFile(config, config));
    gameOptions.screen = options.screen;
    gameOptions.database = options.database;
    gameOptions.seed = 1;
    gameOptions.prefs = &store_;
    auto recording = std::make_unique<RecordingAccount>();
    account = recording.get();
    gameOptions.screens = village::AppScreenSet({.account = std::move(recording)});
    game = std::make_unique<play::HeadlessGame>(gameOptions);
    if (!game->StartScreen(village::AppScreens::kFirstScreen)) {
        throw std::runtime_error("the home screen did not open");
    }
}

AppFixture::~AppFixture() {
    game.reset();
}

ui::BaseScreen& AppFixture::Current() {
    ui::BaseScreen* screen = game->CurrentScreen();
    if (screen == nullptr) {
        throw std::runtime_error("no current screen");
    }
    return *screen;
}

void AppFixture::Press(std::string_view owner, std::string_view button) {
    const scene::ObjectId id = sim::FindSimButton(*game, owner, button);
    if (id.IsNull()) {
        throw std::runtime_error("no button " + std::string(owner) + " " + std::string(button));
    }
    game->Click(id);
    FinishScreenChange();
}

void AppFixture::FinishScreenChange() {
    for (int frame = 0; frame < 600 && game->IsChangingScreen(); ++frame) {
        game->Frame();
    }
}

}  // namespace cf::test
