// Draws every level popup and shop with sample contents over a plain backdrop and writes one PNG
// each, so their designs can be looked at without playing to them. Under SDL_VIDEODRIVER=dummy:
//   crumbfold-popup-gallery <out folder> [--size WxH]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/check_for_free_lives.h"
#include "economy/clock.h"
#include "economy/coins_system.h"
#include "economy/countdown_video_presenter.h"
#include "economy/lives_system.h"
#include "economy/shop/balance_widgets.h"
#include "economy/shop/buy_coins_popup.h"
#include "economy/shop/buy_powerups_popup.h"
#include "economy/shop/shop_popups.h"
#include "online/game_ads.h"
#include "online/local_ad_service.h"
#include "online/playfab_controller.h"
#include "platform/audio/headless_audio.h"
#include "platform/desktop/url_opener.h"
#include "platform/frame/engine.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/render/runtime_sprites.h"
#include "platform/scene/sprite_collect.h"
#include "platform/sdl/sdl_window.h"
#include "platform/services/game_services.h"
#include "play/popups/alert_popup.h"
#include "play/popups/confirmation_popup.h"
#include "play/popups/level_popups.h"
#include "play/popups/lose_popup.h"
#include "play/popups/out_of_moves_popup.h"
#include "play/popups/start_game_popup.h"
#include "play/popups/win_popup.h"
#include "support/sample_configuration.h"
#include "ui/elements.h"
#include "ui/popup_kit.h"
#include "ui/ui_shell.h"
#include "village/ranking_popup.h"

namespace {

using namespace cf;

// A game screen that does nothing but host the popups.
class GalleryScreen final : public ui::BaseScreen,
                            public play::LevelPopupHost,
                            public economy::FreeLivesScreen {
public:
    // Takes the checker by reference because main owns it; the base class gets the same name under
    // which main registers this screen.
    GalleryScreen(ui::UiContext& ui, economy::CheckForFreeLives& checker)
        : BaseScreen(ui, "GameScreen"), checker_(checker) {
        // Created in the constructor, so it is there before a popup opens, and excluded from
        // raycasts so that it does not take pointer hits.
        ui::CreateImage(ui.scene, "Backdrop", Canvas, ui::RectTransform::Stretch(),
                        ui::Image{.sprite = "backdrop_chapter1", .raycastTarget = false});
    }
    // The host callbacks from here on are deliberately empty: a popup can call them, but no game
    // runs behind it that could restart, continue or lock its input.
    void RestartGame() override {}
    void ContinueGame() override {}
    void OpenLosePopup() override {}
    void PenalizePlayer() override {}
    void OpenQuitGamePopup() override {}
    void OpenTopCanvas() override {}
    void CloseTopCanvas() override {}
    void LockInput() override {}
    void UnlockInput() override {}
    void UpdatePowerupAmount() override {}
    // The one callback with a real answer, since popups that deal with lives need a checker to
    // ask.
    economy::CheckForFreeLives* GetFreeLivesChecker() override { return &checker_; }

private:
    economy::CheckForFreeLives& checker_;
};

// One picture: the file name, joined to the output folder, and the action that brings the screen
// into the state to draw.
struct Shot {
    std::string file;
    std::function<void(ui::BaseScreen&)> open;
};

template <class T>
Shot Popup(std::string file, std::string_view name, std::function<void(T&)> fill = {}) {
    // The name is copied into a string because this lambda is stored in the shot list and runs
    // later, when the viewed characters need not exist any more. Without a fill function an empty
    // one is passed on to OpenPopup.
    return {std::move(file), [name = std::string(name), fill](ui::BaseScreen& screen) {
                screen.OpenPopup<T>(name, fill);
            }};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: crumbfold-popup-gallery <out folder> [--size WxH]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    int width = 640;
    int height = 960;
    if (argc >= 4 && std::string(argv[2]) == "--size") {
        std::sscanf(argv[3], "%dx%d", &width, &height);
    }
    std::filesystem::create_directories(out);

    render::WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.assets = CRUMBFOLD_BUILD_ASSETS;
    std::unique_ptr<render::Window> window = sdl::OpenWindow(options);
    if (!window) {
        return 1;
    }

    frame::Engine engine;
    audio::HeadlessAudioDevice audio;
    const render::ScreenSize size = window->DrawableSize();
    GameServicesStore services;
    ui::UiShell shell(services.Services(), engine.scene, engine.tweens, engine.sequencer, audio,
                      size);
    const auto config = test::SampleShopConfiguration();
    economy::CoinsSystem coins(services.Prefs(), config);
    economy::LivesSystem lives(services.Prefs());
    economy::ManualClock clock(economy::LocalTime(economy::Ticks(17'000'000'000'000'000)));
    economy::CheckForFreeLives checker(config, lives, coins, clock);
    desktop::RecordingUrlOpener urls;
    auto ads =
        online::GameAds::Create(std::make_unique<online::LocalAdService>(), engine.sequencer);
    play::RegisterLevelPopups(shell.Popups(),
                              {.gameConfig = config, .coinsSystem = &coins, .urlOpener = &urls});
    economy::RegisterShopPopups(shell.Popups(), {.gameConfig = config, .coinsSystem = &coins});
    shell.Screens().Register("GameScreen", [&](ui::UiContext& context) {
        return std::make_unique<GalleryScreen>(context, checker);
    });
    shell.Manager().Open("GameScreen");
    services.Prefs().SetInt("num_coins", 130);
    services.Prefs().SetInt("num_boosters_4", 2);
    checker.RemoveLife();
    checker.RemoveLife();

    // The leaderboard as the cache holds it after a sign-in; no server, so avatars are painted in.
    online::PlayFabController rankings({nullptr, {}, nullptr});
    rankings.totalRanks.emplace();
    for (int i = 0; i < 10; ++i) {
        online::PlayerLeaderboardEntry entry;
        entry.Position = i;
        entry.StatValue = 64 - 5 * i;
        entry.Profile.DisplayName = std::string("Baker ") + static_cast<char>('A' + i);
        rankings.totalRanks->push_back(entry);
    }
    rankings.userTotalRank = online::PlayerLeaderboardEntry{41, 9, "", "", {"", "You", ""}};
    rankings.isDataReady = 1;
    rankings.isUserDataReady = 1;
    village::RegisterRankingPopup(shell.Popups(), {&rankings, nullptr, nullptr});
    const auto paintAvatar = [&engine](village::RankingPopup& p, int row, int w, int h,
                                       std::uint8_t r) {
        render::Image image(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                image.Set(x, y, {r, static_cast<std::uint8_t>(255 * y / h), 120, 255});
            }
        }
        const std::string sprite = render::runtime_sprites::Add(std::move(image));
        ui::kit::SetSprite(engine.scene, p.tab1Avatars[static_cast<std::size_t>(row)], sprite);
    };

    economy::CountdownVideoPresenter video(shell.Context());
    const play::GoalSlots goals{
        {"tile_color2", 30, 0}, {"collectible_egg", 6, 2}, {"slot_jelly", 12, 5}};
    const std::vector<Shot> shots{
        Popup<play::StartGamePopup>("start.png", play::popup_names::StartGame,
                                    [](play::StartGamePopup& p) {
                                        p.LoadLevelData(1);
                                        p.UpdatePowerupAmount();
                                    }),
        Popup<play::WinPopup>("win.png", play::popup_names::Win,
                              [&](play::WinPopup& p) {
                                  p.SetStars(2);
                                  p.SetHighScore();
                                  p.SetLevel(12);
                                  p.SetScore(4520);
                                  p.SetReward(50);
                                  p.SetGoals({}, goals);
                              }),
        Popup<play::LosePopup>("lose.png", play::popup_names::Lose,
                               [&](play::LosePopup& p) {
                                   p.SetLevel(12);
                                   p.SetGoals({}, goals);
                                   p.InitializePowerup();
                               }),
        // A shop opened from the lose popup's boosters: all of it above all of the lose popup.
        {"shop_over_lose.png",
         [&](ui::BaseScreen& screen) {
             screen.OpenPopup<play::LosePopup>(std::string(play::popup_names::Lose),
                                               [&](play::LosePopup& p) {
                                                   p.SetLevel(12);
                                                   p.SetGoals({}, goals);
                                                   p.InitializePowerup();
                                               });
             screen.OpenPopup<economy::BuyCoinsPopup>(
                 std::string(economy::shop_names::BuyCoins),
                 [](economy::BuyCoinsPopup& p) { p.OnTab(2); }, true);
         }},
        Popup<play::OutOfMovesPopup>("out_of_moves.png", play::popup_names::OutOfMoves,
                                     [&](play::OutOfMovesPopup& p) { p.SetGoals({}, goals); }),
        Popup<play::ConfirmationPopup>(
            "confirmation.png", play::popup_names::Confirmation,
            [&](play::ConfirmationPopup& p) {
                p.SetInfo("Quit game",
                          "Do you really want to quit this game? \\n(You will lose a life)", [] {});
                p.SetGoals({}, goals);
            }),
        Popup<ui::Popup>("pause.png", play::popup_names::Pause),
        Popup<ui::Popup>("award.png", play::popup_names::EndGameAward),
        Popup<ui::Popup>("connection.png", play::popup_names::Connection),
        Popup<play::AlertPopup>(
            "alert.png", play::popup_names::Alert,
            [](play::AlertPopup& p) { p.SetText("This level does not exist."); }),
        Popup<ui::Popup>("settings.png", play::popup_names::MainSettings),
        Popup<ui::Popup>("rate.png", play::popup_names::Rate),
        Popup<economy::BuyCoinsPopup>("shop_offers.png", economy::shop_names::BuyCoins),
        Popup<economy::BuyCoinsPopup>("shop_coins.png", economy::shop_names::BuyCoins,
                                      [](economy::BuyCoinsPopup& p) { p.OnTab(1); }),
        Popup<economy::BuyCoinsPopup>("shop_powerups.png", economy::shop_names::BuyCoins,
                                      [](economy::BuyCoinsPopup& p) { p.OnTab(2); }),
        Popup<ui::Popup>("lives.png", economy::shop_names::BuyLives),
        Popup<village::RankingPopup>("ranking.png", village::RankingPopup::Name,
                                     [&](village::RankingPopup& p) {
                                         p.RefreshData();
                                         paintAvatar(p, 0, 96, 96, 230);
                                         paintAvatar(p, 1, 120, 80, 90);
                                     }),
        Popup<economy::BuyPowerupsPopup>("powerup_offer.png", economy::shop_names::BuyPowerups,
                                         [](economy::BuyPowerupsPopup& p) {
                                             p.Initialize(board::PowerupType::MagicWand, nullptr);
                                         }),
        // Last: the video stays up once shown. Over the popup that offers it.
        {"video.png",
         [&](ui::BaseScreen& screen) {
             screen.OpenPopup<play::OutOfMovesPopup>(
                 std::string(play::popup_names::OutOfMoves),
                 [&](play::OutOfMovesPopup& p) { p.SetGoals({}, goals); });
             video.Present("rewardedVideo", online::LocalAdService::kVideoSeconds, [](bool) {});
         }},
    };

    std::vector<scene::SpriteDraw> sprites;
    std::vector<scene::TextDraw> texts;
    render::Canvas canvas;
    canvas.screen = size;
    frame::FrameHooks hooks;
    hooks.updateScreens = [&](float dt) { shell.Update(dt, engine.pointer); };
    const auto runFor = [&](double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            frame::RunFrame(engine, 1.0f / 60.0f, hooks);
        }
    };
    runFor(0.1);
    // The plates a screen shows, at the top as on the level map.
    ui::BaseScreen& screen = *shell.Manager().Current();
    economy::BuyCoinsWidget coinPlate(shell.Context(), &screen, screen.Canvas,
                                      ui::RectTransform::Fixed({}, {-300, -80}, {0.5f, 1.0f}),
                                      {.gameConfig = config, .coinsSystem = &coins});
    economy::BuyLivesWidget livesPlate(shell.Context(), &screen, screen.Canvas,
                                       ui::RectTransform::Fixed({}, {300, -80}, {0.5f, 1.0f}),
                                       config);
    coinPlate.Start();
    livesPlate.Start();

    int failures = 0;
    for (const Shot& shot : shots) {
        shot.open(screen);
        runFor(1.6);
        scene::CollectSprites(engine.scene, sprites);
        scene::CollectTexts(engine.scene, texts);
        render::Renderer& renderer = window->GetRenderer();
        renderer.BeginFrame({0.98f, 0.90f, 0.80f, 1.0f});
        renderer.Draw(sprites, texts, engine.camera, canvas);
        if (!renderer.SaveScreenshot(out / shot.file)) {
            ++failures;
        }
        renderer.Present();
        while (!screen.CurrentPopups.empty()) {
            screen.CloseCurrentPopup();
        }
        runFor(0.6);
    }
    return failures == 0 ? 0 : 1;
}
