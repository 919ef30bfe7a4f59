#include "village/main_screen.h"

#include "economy/shop/shop_popups.h"
#include "online/firebase_manager.h"
#include "ui/animated_button.h"
#include "ui/elements.h"
#include "ui/game_helper.h"
#include "ui/popup.h"
#include "ui/popup_kit.h"
#include "village/main_tutorial.h"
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

    village_ = std::make_unique<VillageContent>(
        *this, Canvas, services_.catalogue,
        VillageHooks{.activeMapVisual = [this](bool active) { ActiveMapVisual(active); },
                     .spendStars = [this](int amount) { services_.stars.SpendStars(amount); },
                     .pointer = services_.pointer,
                     .cameraHeld = [this] { return tutorial_ != nullptr; }});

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

    tutorial_ = std::make_unique<MainTutorial>(
        *this, tutorials::BuildScreenTutorialOverlay(scene, "MainTutorial", Canvas));
}

MainScreen::~MainScreen() = default;

std::vector<std::string> MainScreen::ButtonNames() {
    return {"home",
            "settings",
            "map",
            "coins",
            "lives",
            "Store",
            "Lab",
            "Shop",
            "Store/upgrade",
            "DecorationPositionOverlay/apply",
            "DecorationPositionOverlay/cancel"};
}

void MainScreen::Start() {
    online::FirebaseManager::SetScreenName(kScreenName);
    ui::BaseScreen::Start();
    ApplyLayoutCorrection(ui_.scene, ui::GameHelper::GetDeviceRes(ui_.services.screen),
                          kVillageCorrection, topUI, bottomUI);
    village_->Start();
    ShowBalances();
    if (tutorial_) {
        tutorial_->Start();
    }
}

void MainScreen::Update(float dt) {
    freeLivesChecker_.Update(dt);
    ShowBalances();
    village_->Update(dt);
    if (tutorial_) {
        tutorial_->Update();
        if (tutorial_->Removed()) {
            ui_.scene.Destroy(tutorial_->Overlay().root);
            tutorial_.reset();
        }
    }
}

void MainScreen::OpenDecorationOverlay(const CakeExteriorItem& item) {
    village_->OpenDecorationOverlay(item);
}

void MainScreen::UpgradeBuilding(const persistence::CakeShop& row) {
    village_->UpgradeBuilding(row);
}

scene::ObjectId MainScreen::FindButton(std::string_view name) {
    const std::string_view owner = name.substr(0, name.find('/'));
    if (Building* building = village_->FindBuilding(owner)) {
        village_->ShowBuilding(*building);
    }
    // The placement overlay's buttons go by the overlay: "DecorationPositionOverlay/apply".
    const scene::ObjectId overlay = village_->Overlay().root();
    if (owner == ui_.scene.Name(overlay) && owner.size() < name.size()) {
        const scene::ObjectId button =
            kit::FindButton(ui_.scene, overlay, name.substr(owner.size() + 1));
        return !button.IsNull() && ui_.scene.ActiveInHierarchy(button) ? button
                                                                       : scene::kNullObject;
    }
    return ui::BaseScreen::FindButton(name);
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
        ApplySettingsPopupCorrection(ui_.scene, ui::GameHelper::GetDeviceRes(ui_.services.screen),
                                     kVillageCorrection, popup.Root());
    });
}

}  // namespace cf::village
