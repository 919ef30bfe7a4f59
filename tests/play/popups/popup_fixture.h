#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/file_utils.h"
#include "economy/check_for_free_lives.h"
#include "economy/clock.h"
#include "economy/coins_system.h"
#include "economy/lives_system.h"
#include "economy/shop/shop_popups.h"
#include "economy/shop/shop_screen.h"
#include "online/firebase_manager.h"
#include "online/game_ads.h"
#include "online/local_ad_service.h"
#include "online/memory_analytics_transport.h"
#include "platform/audio/sound_player.h"
#include "platform/desktop/url_opener.h"
#include "play/popups/level_popup_host.h"
#include "play/popups/level_popups.h"
#include "ui/animated_popup.h"
#include "ui/base_screen.h"
#include "ui/ui_fixture.h"

// The level popups and shops as the game runs them, headless: the real popup library, a game
// screen (or level map) that records what its popups ask of it, balances and the life timer on a
// manual clock, rewarded videos from a local advertising service, analytics kept in memory.
namespace cf::test {

// What the tests configure; the shop's packs are those of the shipped configuration.
std::shared_ptr<board::GameConfiguration> PopupTestConfig();

// A game screen as its popups see it: every call is written to `calls` ("RestartGame", ...).
class RecordingGameScreen final : public ui::BaseScreen,
                                  public play::LevelPopupHost,
                                  public economy::FreeLivesScreen {
public:
    RecordingGameScreen(ui::UiContext& ui, std::string name, audio::SoundSink& sounds,
                        economy::CheckForFreeLives* checker)
        : BaseScreen(ui, std::move(name)), sounds_(sounds), checker_(checker) {}

    void RestartGame() override { calls.push_back("RestartGame"); }
    void ContinueGame() override { calls.push_back("ContinueGame"); }
    void OpenLosePopup() override { calls.push_back("OpenLosePopup"); }
    void PenalizePlayer() override { calls.push_back("PenalizePlayer"); }
    void OpenQuitGamePopup() override { calls.push_back("OpenQuitGamePopup"); }
    void OpenTopCanvas() override { calls.push_back("OpenTopCanvas"); }
    void CloseTopCanvas() override { calls.push_back("CloseTopCanvas"); }
    void LockInput() override { calls.push_back("LockInput"); }
    void UnlockInput() override { calls.push_back("UnlockInput"); }
    void UpdatePowerupAmount() override { calls.push_back("UpdatePowerupAmount"); }
    economy::CheckForFreeLives* GetFreeLivesChecker() override { return checker_; }

    std::vector<std::string> calls;

protected:
    void Start() override {
        BaseScreen::Start();
        ui_.services.sound.SetSink(&sounds_);
    }
    void Update(float dt) override {
        if (checker_) {
            checker_->Update(dt);
        }
    }

private:
    audio::SoundSink& sounds_;
    economy::CheckForFreeLives* checker_;
};

// The level map: it refreshes its start popup after a coin shop and has a life timer.
class RecordingMapScreen final : public ui::BaseScreen,
                                 public economy::PowerupCountsScreen,
                                 public economy::FreeLivesScreen {
public:
    RecordingMapScreen(ui::UiContext& ui, audio::SoundSink& sounds,
                       economy::CheckForFreeLives* checker)
        : BaseScreen(ui, "LevelScreen"), sounds_(sounds), checker_(checker) {}

    void UpdatePowerupAmount() override { calls.push_back("UpdatePowerupAmount"); }
    economy::CheckForFreeLives* GetFreeLivesChecker() override { return checker_; }

    std::vector<std::string> calls;

protected:
    void Start() override {
        BaseScreen::Start();
        ui_.services.sound.SetSink(&sounds_);
    }

private:
    audio::SoundSink& sounds_;
    economy::CheckForFreeLives* checker_;
};

class PopupFixture : public ui::testing::UiFixture {
public:
    explicit PopupFixture(online::LocalAdOutcome ads = online::LocalAdOutcome::Done);
    ~PopupFixture();

    // Opens the game screen (the default) or the level map; plain screens stand in for the
    // places the popups' transitions lead to.
    RecordingGameScreen& OpenGameScreen();
    RecordingMapScreen& OpenMapScreen();
    ui::BaseScreen& Screen() { return *shell.Manager().Current(); }

    // Opens a popup on the current screen and lets it grow in.
    template <class T>
    T& Open(std::string_view name, std::function<void(T&)> onOpened = {},
            bool clickablePanel = false) {
        Screen().OpenPopup<T>(std::string(name), std::move(onOpened), clickablePanel);
        RunFor(0.4);
        T* popup = Screen().TopPopup<T>();
        if (!popup) {
            throw std::runtime_error("popup " + std::string(name) + " did not open");
        }
        return *popup;
    }

    // Taps the named button where it is drawn, lets its action run and the button unblock.
    void Tap(const ui::AnimatedPopup& popup, std::string_view button);
    // Names of the screen's open popups' roots, bottom first.
    std::vector<std::string> OpenPopups();
    std::string Text(scene::ObjectId label) const;
    std::string Sprite(scene::ObjectId image) const;
    bool Shown(scene::ObjectId id) const { return engine.scene.ActiveInHierarchy(id); }
    // "watch_ads" parameters sent since the last call.
    std::vector<std::string> WatchAdsReasons();

    std::shared_ptr<board::GameConfiguration> config = PopupTestConfig();
    economy::CoinsSystem coins{Prefs(), config};
    economy::LivesSystem lives{Prefs()};
    economy::ManualClock clock{economy::LocalTime(economy::Ticks(17'000'000'000'000'000))};
    std::unique_ptr<economy::CheckForFreeLives> checker;
    audio::RecordingSoundSink sounds{services.Prefs()};
    // The levels the start popup reads.
    std::shared_ptr<board::LevelLibrary> levels = board::FileUtils::NewLevelLibrary();
    desktop::RecordingUrlOpener urls;
    online::LocalAdService* adService = nullptr;
    online::MemoryAnalyticsTransport* analytics = nullptr;

private:
    std::unique_ptr<online::GameAds> ads_;
    std::unique_ptr<online::FirebaseManager> firebase_;
};

}  // namespace cf::test
