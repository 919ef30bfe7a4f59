#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/game_configuration.h"
#include "economy/check_for_free_lives.h"
#include "economy/clock.h"
#include "economy/coins_system.h"
#include "economy/lives_system.h"
#include "economy/shop/shop_screen.h"
#include "economy/star_system.h"
#include "ui/base_screen.h"
#include "ui/transition.h"
#include "village/catalogue_data.h"
#include "village/village_content.h"

namespace cf::village {

class MainTutorial;

// What the village screen takes from the run; all of it outlives the screen.
struct MainScreenServices {
    std::shared_ptr<const board::GameConfiguration> config;
    economy::CoinsSystem& coins;
    economy::LivesSystem& lives;
    economy::StarSystem& stars;
    const economy::Clock& clock;
    std::shared_ptr<const CakeGameData> catalogue{};
    // The frame's pointer, for scrolling the village; null: no scrolling by the pointer.
    const input::PointerState* pointer = nullptr;
};

// The village: its picture with the three building sites, a top bar with the balances and a
// bottom bar with the way home, the settings and the way on to the level map. The village's
// buildings and decorations grow on this shell.
class MainScreen final : public ui::BaseScreen, public economy::FreeLivesScreen {
public:
    static constexpr std::string_view kScreenName = "MainScreen";
    static constexpr std::string_view kSettingsPopup = "Popups/MainSettingsPopup";
    // The bottom bar's element that placing a decoration hides with the top bar.
    static constexpr std::size_t kMapButtonIndex = 2;

    MainScreen(ui::UiContext& ui, MainScreenServices services);
    ~MainScreen() override;

    void OnSettingsButtonPressed();
    // True hides the top bar and the map button (while a decoration is placed), false shows them.
    void ActiveMapVisual(bool active);

    void OpenDecorationOverlay(const CakeExteriorItem& item);
    void UpgradeBuilding(const persistence::CakeShop& row);
    VillageContent& Village() { return *village_; }
    const VillageContent& Village() const { return *village_; }
    // The village tutorial while it exists (it removes itself when done); else null.
    MainTutorial* Tutorial() const { return tutorial_.get(); }
    // A building named by a driver is scrolled into view first, as a player would.
    scene::ObjectId FindButton(std::string_view name) override;

    static std::vector<std::string> ButtonNames();
    economy::CheckForFreeLives* GetFreeLivesChecker() override { return &freeLivesChecker_; }

    scene::ObjectId topUI;
    std::vector<scene::ObjectId> bottomUI;  // home, settings, map
    ui::ScreenTransition homeTransition;
    ui::ScreenTransition mapTransition;

protected:
    void Start() override;
    void Update(float dt) override;

private:
    void ShowBalances();

    MainScreenServices services_;
    economy::CheckForFreeLives freeLivesChecker_;
    scene::ObjectId coinsText_;
    scene::ObjectId livesText_;
    scene::ObjectId starsText_;
    std::unique_ptr<VillageContent> village_;
    std::unique_ptr<MainTutorial> tutorial_;
};

}  // namespace cf::village
