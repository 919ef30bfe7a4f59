#include "village/main_screen.h"

#include "economy/shop/shop_popups.h"
#include "online/firebase_manager.h"
#include "ui/animated_button.h"
#include "ui/elements.h"
#include "ui/game_helper.h"
#include "ui/popup.h"
#include "ui/popup_kit.h"
#include "village/screen_layout.h"
#include "village/village_names.h"

namespace cf::village {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

constexpr float kTopBarHeight = 160.0f;
constexpr float kBottomBarHeight = 220.0f;
constexpr int kBarOrder = 20;

ui::Image Look(std::string_view sprite, int order, bool catchesPointer) {
    return ui::Image{
        .sprite = std::string(sprite), .sortingOrder = order, .raycastTarget = catchesPointer};
}

// A balance plate under the top bar: the icon at its left end, the count beside it.
scene::ObjectId BalancePlate(scene::Scene& scene, std::string name, scene::ObjectId parent, float x,
                             std::string_view icon, scene::ObjectId& text) {
    const RectTransform rect = RectTransform::Fixed({260.0f, 96.0f}, {x, 0.0f});
    const scene::ObjectId plate = ui::CreateImage(scene, std::move(name), parent, rect,
                                                  Look("widget_plate", kBarOrder + 1, true));
    ui::CreateImage(scene, "Icon", plate, RectTransform::Fixed({84.0f, 84.0f}, {-120.0f, 2.0f}),
                    Look(icon, kBarOrder + 2, false));
    text = ui::CreateText(
        scene, "Amount", plate, RectTransform::Fixed({180.0f, 80.0f}, {20.0f, 0}),
        ui::Text{.text = "0", .size = 48.0f, .color = kit::kInk, .sortingOrder = kBarOrder + 2});
    return plate;
}

// A building's place in the village: the construction site and the building's name on a plate.
void ConstructionSite(scene::Scene& scene, scene::ObjectId parent, std::string name,
                      ui::Vec2 position) {
    const scene::ObjectId site =
        kit::CreatePicture(scene, name, parent, RectTransform::Fixed({420.0f, 360.0f}, position),
                           std::string(looks::kConstructionSite));
    const scene::ObjectId plate =
        ui::CreateImage(scene, "Plate", site, RectTransform::Fixed({260.0f, 80.0f}, {0, -210.0f}),
                        Look("level_plate", 2, false));
    ui::CreateText(scene, "Name", plate, RectTransform::Stretch(),
                   ui::Text{.text = std::move(name),
                            .size = kit::kSmallSize,
                            .color = kit::kInk,
                            .sortingOrder = 3});
}

}  // namespace

MainScreen::MainScreen(ui::UiContext& ui, MainScreenServices services)
    : ui::BaseScreen(ui, std::string(kScreenName)),
      services_(std::move(services)),
      freeLivesChecker_(services_.config, services_.lives, services_.coins, services_.clock) {
    scene::Scene& scene = ui.scene;
    homeTransition.Scene = "HomeScreen";
    mapTransition.Scene = "LevelScreen";
    for (ui::ScreenTransition* transition : {&homeTransition, &mapTransition}) {
        transition->Duration = kTransitionSeconds;
        transition->transition = ui.transition;
    }

    // The village, with the Store, the Lab and the Shop still to be built.
    const scene::ObjectId village =
        ui::CreateImage(scene, "Village", Canvas, RectTransform::Stretch(),
                        Look(looks::kVillageBackdrop, -10, false));
    ConstructionSite(scene, village, "Store", {-300.0f, 330.0f});
    ConstructionSite(scene, village, "Lab", {300.0f, 80.0f});
    ConstructionSite(scene, village, "Shop", {-260.0f, -260.0f});

    RectTransform top;
    top.anchorMin = {0.0f, 1.0f};
    top.anchorMax = {1.0f, 1.0f};
    top.sizeDelta = {0.0f, kTopBarHeight};
    top.anchoredPosition = {0.0f, -kTopBarHeight * 0.5f};
    topUI = ui::CreateImage(scene, "TopUI", Canvas, top, Look("hud_top_bar", kBarOrder, true));
    const scene::ObjectId lives =
        BalancePlate(scene, "lives", topUI, -380.0f, "icon_heart", livesText_);
    BalancePlate(scene, "Stars", topUI, 0.0f, "icon_star", starsText_);
    const scene::ObjectId coins =
        BalancePlate(scene, "coins", topUI, 380.0f, "icon_coin", coinsText_);
    ui::AddAnimatedButton(scene, lives, [this] {
        OpenPopup<ui::Popup>(std::string(economy::shop_names::BuyLives), {}, true);
    });
    ui::AddAnimatedButton(scene, coins, [this] {
        OpenPopup<ui::Popup>(std::string(economy::shop_names::BuyCoins), {}, true);
    });

    RectTransform bottom;
    bottom.anchorMin = {0.0f, 0.0f};
    bottom.anchorMax = {1.0f, 0.0f};
    bottom.sizeDelta = {0.0f, kBottomBarHeight};
    bottom.anchoredPosition = {0.0f, kBottomBarHeight * 0.5f};
    ui::CreateImage(scene, "BottomBar", Canvas, bottom, Look(looks::kBottomBar, kBarOrder, true));
    const auto roundButton = [&](std::string name, float x, std::string_view icon,
                                 std::function<void()> onClick) {
        const scene::ObjectId button = kit::CreateRoundButton(
            scene, std::move(name), Canvas, {x, 110.0f}, icon, std::move(onClick), {0.5f, 0.0f});
        ui::ShiftSortingOrder(scene, button, kBarOrder + 1);
        return button;
    };
    bottomUI.push_back(
        roundButton("home", -440.0f, "home", [this] { homeTransition.PerformTransition(); }));
    bottomUI.push_back(
        roundButton("settings", -260.0f, "settings", [this] { OnSettingsButtonPressed(); }));
    const scene::ObjectId map = kit::CreateTextButton(
        scene, "map", Canvas, RectTransform::Fixed({360.0f, 150.0f}, {380.0f, 110.0f}, {0.5f, 0}),
        kit::ButtonColor::Green, "Map", [this] { mapTransition.PerformTransition(); });
    ui::ShiftSortingOrder(scene, map, kBarOrder + 1);
    bottomUI.push_back(map);
}

std::vector<std::string> MainScreen::ButtonNames() {
    return {"home", "settings", "map", "coins", "lives"};
}

void MainScreen::Start() {
    online::FirebaseManager::SetScreenName(kScreenName);
    ui::BaseScreen::Start();
    ApplyLayoutCorrection(ui_.scene, ui::GameHelper::GetDeviceRes(), kVillageCorrection, topUI,
                          bottomUI);
    // The village's decorations (InitExteriors) come with the village content.
    ShowBalances();
}

void MainScreen::Update(float dt) {
    freeLivesChecker_.Update(dt);
    ShowBalances();
}

void MainScreen::ShowBalances() {
    scene::Scene& scene = ui_.scene;
    kit::SetText(scene, coinsText_, std::to_string(services_.coins.GetCoins()));
    kit::SetText(
        scene, livesText_,
        std::to_string(services_.config ? services_.lives.GetLives(*services_.config) : 0));
    kit::SetText(scene, starsText_, std::to_string(services_.stars.GetStars()));
}

void MainScreen::ActiveMapVisual(bool active) {
    ui_.scene.SetActive(topUI, !active);
    if (bottomUI.size() > kMapButtonIndex) {
        ui_.scene.SetActive(bottomUI[kMapButtonIndex], !active);
    }
}

void MainScreen::OnSettingsButtonPressed() {
    OpenPopup<ui::Popup>(std::string(kSettingsPopup), [this](ui::Popup& popup) {
        ApplySettingsPopupCorrection(ui_.scene, ui::GameHelper::GetDeviceRes(), kVillageCorrection,
                                     popup.Root());
    });
}

}  // namespace cf::village
