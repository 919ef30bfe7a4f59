#include "play/popups/popup_fixture.h"

#include "board/file_utils.h"
#include "platform/render/geometry.h"
#include "support/sample_configuration.h"
#include "ui/animated_button.h"
#include "ui/elements.h"
#include "ui/popup_kit.h"

namespace cf::test {

std::shared_ptr<board::GameConfiguration> PopupTestConfig() {
    return SampleShopConfiguration();
}

PopupFixture::PopupFixture(online::LocalAdOutcome outcome) {
    auto service = std::make_unique<online::LocalAdService>(outcome);
    adService = service.get();
    ads_ = online::GameAds::Create(std::move(service), engine.sequencer);
    auto transport = std::make_unique<online::MemoryAnalyticsTransport>();
    analytics = transport.get();
    firebase_ = online::FirebaseManager::Create(std::move(transport), engine.sequencer);
    checker = std::make_unique<economy::CheckForFreeLives>(config, lives, coins, clock);

    play::RegisterLevelPopups(
        shell.Popups(),
        {.gameConfig = config, .coinsSystem = &coins, .urlOpener = &urls, .levels = levels});
    economy::RegisterShopPopups(shell.Popups(), {.gameConfig = config, .coinsSystem = &coins});
    for (const char* name : {"LevelScreen", "GameScreen", "HomeScreen", "MainScreen"}) {
        shell.Screens().Register(
            name, [name](ui::UiContext& ui) { return std::make_unique<ui::BaseScreen>(ui, name); });
    }
}

PopupFixture::~PopupFixture() {
    // The screen and its popups go while the balances they follow are still here.
    shell.Manager().Open("HomeScreen");
    services.Sound().SetSink(nullptr);
}

RecordingGameScreen& PopupFixture::OpenGameScreen() {
    // Registered under its own key, so the plain GameScreen entry stays available as the target of
    // a popup's transition.
    shell.Screens().Register("PlayedLevel", [this](ui::UiContext& ui) {
        return std::make_unique<RecordingGameScreen>(ui, "GameScreen", sounds, checker.get());
    });
    shell.Manager().Open("PlayedLevel");
    Step();
    // The reference cast throws std::bad_cast if another screen is current, instead of handing
    // back a null.
    return dynamic_cast<RecordingGameScreen&>(Screen());
}

RecordingMapScreen& PopupFixture::OpenMapScreen() {
    shell.Screens().Register("Map", [this](ui::UiContext& ui) {
        return std::make_unique<RecordingMapScreen>(ui, sounds, checker.get());
    });
    shell.Manager().Open("Map");
    Step();
    return dynamic_cast<RecordingMapScreen&>(Screen());
}

void PopupFixture::Tap(const ui::AnimatedPopup& popup, std::string_view button) {
    const scene::ObjectId id = popup.Button(button);
    if (!engine.scene.IsAlive(id)) {
        throw std::runtime_error("no button " + std::string(button));
    }
    TapAt(ui::WorldRect(engine.scene, id).center);
    // The action runs 0.1 s after the tap; the button takes taps again after 0.5 s.
    RunFor(ui::AnimatedButton::BlockTime);
}

std::vector<std::string> PopupFixture::OpenPopups() {
    std::vector<std::string> names;
    for (scene::ObjectId root : Screen().CurrentPopups) {
        names.push_back(engine.scene.Name(root));
    }
    return names;
}

std::string PopupFixture::Text(scene::ObjectId label) const {
    return ui::kit::GetText(engine.scene, label);
}

std::string PopupFixture::Sprite(scene::ObjectId image) const {
    return ui::kit::GetSprite(engine.scene, image);
}

std::vector<std::string> PopupFixture::WatchAdsReasons() {
    std::vector<std::string> reasons;
    // Takes the sent events, so those without the parameter are passed over and will not be
    // returned by a later call.
    for (const online::AnalyticsEvent& event : analytics->TakeSent()) {
        for (const auto& [key, value] : event.params) {
            if (key == online::FirebaseManager::PARAM_WATCHED_ADS) {
                reasons.push_back(value);
            }
        }
    }
    return reasons;
}

}  // namespace cf::test
