#include "village/main_tutorial.h"

#include "economy/shop/buy_coins_popup.h"
#include "economy/shop/shop_popups.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "ui/popup_kit.h"
#include "village/building.h"
#include "village/cake_library_popup.h"
#include "village/decoration_popup.h"
#include "village/main_screen.h"
#include "village/village_layout.h"

namespace cf::village {

using tutorials::Pointing;
using tutorials::ScreenTutorial;
using tutorials::ScreenTutorialOverlay;
namespace looks = tutorials::looks;

namespace {

using render::Vec2;
using scene::ObjectId;

constexpr int kStoreLevel = 5;
constexpr int kLabLevel = 8;
constexpr int kShopLevel = 11;
constexpr int kSuperBomb = 4;  // PowerupType::SuperBomb
constexpr int kFreeSuperBombs = 3;

constexpr std::string_view kWelcomeText =
    "Welcome to Tortenby, let's take a journey to explore the mystery.";
constexpr std::string_view kStoreText = "Hey! Let's buy decorations in Store.";
constexpr std::string_view kLabText = "Congratulations! Now we can start opening the Cake Lab.";
constexpr std::string_view kShopText = "Now we can earn free reward in Shop.";
constexpr std::string_view kDecorationText = "Now, we can consume stars to own decorations.";
constexpr std::string_view kCakeText = "After collecting materials, let's make a yummy cake!";
constexpr std::string_view kPowerupText = "Great! Let's claim free Super Bomb.";

constexpr float kHandWelcomeScale = 1.75f;
constexpr Vec2 kHandWelcomeOffset{-250.0f, 25.0f};
constexpr float kBuildingFrameScale = 1.5f;
constexpr Vec2 kUnlockFrameOffset{0.0f, 50.0f};
constexpr Vec2 kStoreFrameOffset{0.0f, 75.0f};
constexpr Vec2 kLabFrameOffset{50.0f, 50.0f};
constexpr Vec2 kShopFrameOffset{0.0f, 75.0f};
constexpr Vec2 kHandOffset{100.0f, -100.0f};
constexpr Vec2 kDecorationHandOffset{150.0f, -175.0f};
constexpr Vec2 kPowerupFrameOffset{0.0f, -175.0f};
// The hand beside the claim button, as on the other steps: the original (150, -200) from the
// frame would leave it below the button in this shop's layout.
constexpr Vec2 kPowerupHandOffset{100.0f, -100.0f};

MainTutorial* gInstance = nullptr;

}  // namespace

MainTutorial::MainTutorial(village::MainScreen& mainScreen, ScreenTutorialOverlay overlay)
    : ScreenTutorial(mainScreen, overlay, "MainTutorial"), mainScreen_(mainScreen) {
    if (gInstance == nullptr) {
        gInstance = this;
    }
    scene::Scene& scene = scene_;
    if (mainScreen_.bottomUI.size() > village::MainScreen::kMapButtonIndex) {
        mapRef_ = mainScreen_.bottomUI[village::MainScreen::kMapButtonIndex];
    }
    // The welcome's map button is a lit copy of the real one over the dimmed screen.
    mapButton = ui::kit::CreateTextButton(
        scene, "mapButton", overlay_.root, ui::RectTransform::Fixed({360.0f, 150.0f}),
        ui::kit::ButtonColor::Green, "Map", [this] { TutClickMap(); });
    ui::ShiftSortingOrder(scene, mapButton, looks::kClickTargetOrder);
    scene.SetActive(mapButton, false);
    buildingButton =
        CreateClickTarget(scene, overlay_, "buildingButton", [this] { TutClickUnlock(); });
    popupButton = CreateClickTarget(scene, overlay_, "popupButton", [this] { TutOpenPopup(); });
    buyDecorationButton = CreateClickTarget(scene, overlay_, "buyDecorationButton",
                                            [this] { TutClickBuyDecoration(); });
    upgradeCakeButton =
        CreateClickTarget(scene, overlay_, "upgradeCakeButton", [this] { TutClickBuyCake(); });
    buyPowerupButton =
        CreateClickTarget(scene, overlay_, "buyPowerupButton", [this] { TutClickBuyPowerup(); });
}

MainTutorial::~MainTutorial() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

MainTutorial* MainTutorial::Instance() {
    return gInstance;
}

void MainTutorial::Start() {
    if (TutorialsSwitchedOff()) {
        Remove();
        return;
    }
    if (baseScreen_ == nullptr || baseScreen_->Name() != village::MainScreen::kScreenName) {
        return;
    }
    const int next = NextLevel();
    if (next == kShopLevel) {
        if (!Done("unlockShop")) {
            UnlockFor(kShopLevel);
        } else if (!Done("buyPowerup")) {
            TutBuyPowerup();
        }
    } else if (next == kLabLevel) {
        if (!Done("unlockLab")) {
            UnlockFor(kLabLevel);
        } else if (!Done("buyCake")) {
            TutBuyCake();
        }
    } else if (next == kStoreLevel) {
        if (!Done("unlockStore")) {
            UnlockFor(kStoreLevel);
        } else if (!Done("buyDecoration")) {
            TutBuyDecoration();
        }
    } else if (!Done("firstPlay")) {
        TutFirst();
    }
    if (step_.empty()) {
        Remove();
    }
}

void MainTutorial::Update() {
    if (Removed()) {
        return;
    }
    if (!popupRoot_.IsNull()) {
        const ui::Popup* popup = OpenedPopup();
        if (popup == nullptr || popup->IsClosing()) {
            Abandon("its popup was closed");
            return;
        }
    }
    AbandonWithoutControl();
}

village::Building* MainTutorial::BuildingFor(int nextLevel) {
    village::VillageContent& village = mainScreen_.Village();
    switch (nextLevel) {
        case kShopLevel:
            return village.FindBuilding("Shop");
        case kLabLevel:
            return village.FindBuilding("Lab");
        case kStoreLevel:
            return village.FindBuilding("Store");
        default:
            return nullptr;
    }
}

Vec2 MainTutorial::WorldToUISpace(ObjectId canvas, Vec2 worldPos) const {
    const ui::UiContext& ui = mainScreen_.Ui();
    const Vec2 screen = ui.canvas.CanvasToScreen(mainScreen_.Village().ViewPoint(worldPos));
    const Vec2 onCanvas = ui.canvas.ScreenToCanvas(screen);
    const scene::Vec3 origin = scene_.WorldPosition(canvas);
    return {onCanvas.x - origin.x, onCanvas.y - origin.y};
}

void MainTutorial::OnRemove() {
    if (!mapRef_.IsNull() && scene_.IsAlive(mapRef_)) {
        scene_.SetActive(mapRef_, true);
    }
    popupRoot_ = {};
}

ui::Popup* MainTutorial::OpenedPopup() const {
    return popupRoot_.IsNull() ? nullptr : mainScreen_.FindPopup(popupRoot_);
}

void MainTutorial::TutFirst() {
    Begin("TutFirst");
    scene::Scene& scene = scene_;
    if (!mapRef_.IsNull()) {
        pointer_.PlaceAt(mapButton, pointer_.ToOverlay(ui::WorldRect(scene, mapRef_).center));
        scene.SetActive(mapRef_, false);
    }
    ShowDialog(kWelcomeText, true);
    // ShowDialog starts from a hidden overlay: the welcome dims with its own panel.
    scene.SetActive(overlay_.panel, false);
    for (const ObjectId id : {screenOverlay_.panel2, mapButton}) {
        scene.SetActive(id, true);
    }
    pointer_.Point(Pointing{.marked = mapButton,
                            .control = mapButton,
                            .frame = {},
                            .target = mapButton,
                            .handOffset = kHandWelcomeOffset,
                            .handScale = kHandWelcomeScale,
                            .handMirrored = true,
                            .targetName = "MainScreen map"});
    pointer_.PlaceSpeech(ui::WorldRect(scene, mapButton));
}

void MainTutorial::TutClickMap() {
    SetTutStatus("firstPlay");
    Remove();
    mainScreen_.mapTransition.PerformTransition();
}

void MainTutorial::PointAtBuilding(village::Building& building, ObjectId target, Vec2 frameOffset) {
    pointer_.Point(Pointing{.marked = building.Root(),
                            .control = building.Root(),
                            .frame = overlay_.selectArea1,
                            .target = target,
                            .frameOffset = frameOffset,
                            .frameScale = kBuildingFrameScale,
                            .handOffset = kHandOffset,
                            .targetName = "MainScreen " + building.buildingId()});
}

void MainTutorial::UnlockFor(int nextLevel) {
    if (village::Building* building = BuildingFor(nextLevel)) {
        TutUnlock(*building);
    }
}

void MainTutorial::TutUnlock(village::Building& building) {
    Begin("TutUnlock");
    scene_.SetActive(overlay_.panel, true);
    PointAtBuilding(building, buildingButton, kUnlockFrameOffset);
}

void MainTutorial::TutClickUnlock() {
    if (village::Building* building = BuildingFor(NextLevel())) {
        TutUnlocked(*building);
    }
}

void MainTutorial::TutUnlocked(village::Building& building) {
    Begin("TutUnlocked");
    SetTutStatus("unlock" + building.buildingId());
    scene::Scene& scene = scene_;
    scene.SetActive(overlay_.panel, true);
    scene.SetActive(screenOverlay_.buildingUnlock, true);
    building.SetBuildingImg(false);
    building.SetBuilding();
    building.CheckNotification();
    if (const village::CakeBuilding* shown = building.GetBuilding()) {
        ui::kit::SetSprite(scene, screenOverlay_.buildingUnlockImage, shown->Icon);
    }
    if (auto* rect = scene.GetComponent<ui::RectTransform>(screenOverlay_.buildingUnlockImage)) {
        rect->sizeDelta = village::layout::kBuildingSize;
    }
    const ObjectId unlock = screenOverlay_.buildingUnlock;
    pointer_.PlaceAt(unlock, {0.0f, 0.0f});
    scene.SetLocalScale(unlock, {kUnlockStartScale, kUnlockStartScale, 1.0f});
    // It lands where the building is drawn, so the real picture takes over without a jump.
    const Vec2 land = WorldToUISpace(overlay_.root, {scene.LocalPosition(building.Root()).x,
                                                     scene.LocalPosition(building.Root()).y});
    village::Building* landed = &building;
    tween::Sequence steps;
    steps.AppendInterval(kUnlockWait)
        .Append(tween::LocalMoveTo(unlock, {land.x, land.y, 0.0f}, kUnlockFlight))
        .Join(tween::ScaleTo(unlock, 1.0f, kUnlockFlight))
        .AppendCallback([this, landed] {
            sequence_ = {};
            landed->SetBuildingImg(true);
            const std::string& id = landed->buildingId();
            if (id == "Store") {
                TutBuyDecoration();
            } else if (id == "Lab") {
                TutBuyCake();
            } else {
                TutBuyPowerup();
            }
        });
    sequence_ = tweens_.Play(std::move(steps));
}

void MainTutorial::BuyStep(std::string step, std::string_view buildingId, Vec2 frameOffset,
                           std::string_view text) {
    village::Building* building = mainScreen_.Village().FindBuilding(buildingId);
    if (building == nullptr) {
        log::Error("MainTutorial: the village has no " + std::string(buildingId) +
                   "; its step is not shown");
        return;
    }
    Begin(std::move(step));
    ShowDialog(text, true);
    scene_.SetActive(overlay_.selectArea1, true);
    PointAtBuilding(*building, popupButton, frameOffset);
    pointer_.PlaceSpeech(ui::WorldRect(scene_, building->Root()));
}

void MainTutorial::TutBuyDecoration() {
    BuyStep("TutBuyDecoration", "Store", kStoreFrameOffset, kStoreText);
}

void MainTutorial::TutBuyCake() {
    BuyStep("TutBuyCake", "Lab", kLabFrameOffset, kLabText);
}

void MainTutorial::TutBuyPowerup() {
    BuyStep("TutBuyPowerup", "Shop", kShopFrameOffset, kShopText);
}

void MainTutorial::TutOpenPopup() {
    switch (NextLevel()) {
        case kStoreLevel:
            TutOpenDecorationPopup();
            break;
        case kLabLevel:
            TutOpenCakeLibraryPopup();
            break;
        case kShopLevel:
            TutOpenBuyCoinsPopup();
            break;
        default:
            break;
    }
}

void MainTutorial::TutOpenDecorationPopup() {
    Begin("TutOpenDecorationPopup");
    mainScreen_.OpenPopup<village::DecorationPopup>(
        std::string(village::DecorationPopup::kResource), [this](village::DecorationPopup& popup) {
            const village::ExteriorItem* row = popup.GetTutorialExterior();
            if (row == nullptr) {
                Abandon("the decoration popup has no decoration");
                return;
            }
            popup.Reveal(row->Item().Name + "/PriceTag");
            popupRoot_ = popup.Root();
            scene::Scene& scene = scene_;
            // A decoration already owned shows its select button where the price was.
            popupTarget_ = scene.ActiveSelf(row->priceTag) ? row->priceTag : row->selectButton;
            popupTargetName_ =
                "DecorationPopup " + row->Item().Name + "/" + scene.Name(popupTarget_);
            const ObjectId rowId = row->Row();
            After(kPopupDelay, [this, rowId] {
                Begin("TutOpenDecorationPopup");
                ShowDialog(kDecorationText, true);
                scene_.SetActive(overlay_.selectArea1, true);
                pointer_.Point(Pointing{.marked = rowId,
                                        .control = popupTarget_,
                                        .frame = overlay_.selectArea1,
                                        .target = buyDecorationButton,
                                        .handOffset = kDecorationHandOffset,
                                        .targetName = popupTargetName_});
                pointer_.PlaceSpeech(ui::WorldRect(scene_, rowId));
            });
        });
}

void MainTutorial::TutClickBuyDecoration() {
    step_ = "TutClickBuyDecoration";
    AfterTap(kPopupDelay, [this] {
        DisableTutorialObjects();
        SetTutStatus("buyDecoration");
        SetTutStatus("backStore");
        popupRoot_ = {};
        mainScreen_.CloseCurrentPopup();
        const village::CakeGameData* catalogue = mainScreen_.Village().Catalogue();
        if (catalogue == nullptr || catalogue->exteriorsData.Items.empty()) {
            log::Error("MainTutorial: the catalogue has no decoration to place");
        } else {
            mainScreen_.OpenDecorationOverlay(catalogue->exteriorsData.Items.front());
        }
        Remove();
    });
}

void MainTutorial::TutOpenCakeLibraryPopup() {
    Begin("TutOpenCakeLibraryPopup");
    village::Building* lab = mainScreen_.Village().FindBuilding("Lab");
    mainScreen_.OpenPopup<village::CakeLibraryPopup>(
        std::string(village::CakeLibraryPopup::kResource),
        [this, lab](village::CakeLibraryPopup& popup) {
            popupRoot_ = popup.Root();
            if (lab != nullptr) {
                popup.OnClose.AddListener([lab] { lab->CheckNotification(); });
            }
            After(kPopupDelay, [this] { ShowCakeDialog(); });
        });
}

void MainTutorial::ShowCakeDialog() {
    Begin("TutOpenCakeLibraryPopup");
    ShowDialog(kCakeText, false);
    pointer_.PlaceSpeech(std::nullopt);
    After(kCakeDialogSeconds, [this] { ShowCakePointer(); });
}

void MainTutorial::ShowCakePointer() {
    Begin("TutOpenCakeLibraryPopup");
    const ObjectId upgrade = ui::kit::FindButton(scene_, popupRoot_, "upgrade");
    if (upgrade.IsNull()) {
        Abandon("the cake library has no upgrade button");
        return;
    }
    scene_.SetActive(overlay_.panel, true);
    scene_.SetActive(overlay_.selectArea2, true);
    pointer_.Point(Pointing{.marked = upgrade,
                            .control = upgrade,
                            .frame = overlay_.selectArea2,
                            .target = upgradeCakeButton,
                            .handOffset = kHandOffset,
                            .targetName = "CakeLibraryPopup upgrade"});
}

void MainTutorial::TutClickBuyCake() {
    step_ = "TutClickBuyCake";
    AfterTap(kPopupDelay, [this] {
        DisableTutorialObjects();
        SetTutStatus("buyCake");
        SetTutStatus("backLab");
        if (auto* library = dynamic_cast<village::CakeLibraryPopup*>(OpenedPopup())) {
            library->UpgradeCake();
        }
        Remove();
    });
}

void MainTutorial::TutOpenBuyCoinsPopup() {
    Begin("TutOpenBuyCoinsPopup");
    mainScreen_.OpenPopup<economy::BuyCoinsPopup>(
        std::string(economy::shop_names::BuyCoins), [this](economy::BuyCoinsPopup& popup) {
            popup.OnTab(economy::BuyCoinsPopup::kPowerupsTab);
            popupRoot_ = popup.Root();
            const ObjectId powerup = popup.GetTutorialPowerup();
            popupTarget_ = scene_.FindChild(powerup, "BuyButton");
            if (popupTarget_.IsNull()) {
                Abandon("the coin shop has no powerup to claim");
                return;
            }
            popupTargetName_ = "BuyCoinsPopup " + scene_.Name(powerup) + "/BuyButton";
            After(kPopupDelay, [this, powerup] {
                Begin("TutOpenBuyCoinsPopup");
                ShowDialog(kPowerupText, true);
                scene_.SetActive(overlay_.selectArea1, true);
                pointer_.Point(Pointing{.marked = powerup,
                                        .control = popupTarget_,
                                        .frame = overlay_.selectArea1,
                                        .target = buyPowerupButton,
                                        .frameOffset = kPowerupFrameOffset,
                                        .frameScale = kBuildingFrameScale,
                                        .handOffset = kPowerupHandOffset,
                                        .targetName = popupTargetName_});
                pointer_.PlaceSpeech(ui::WorldRect(scene_, powerup));
            });
        });
}

void MainTutorial::TutClickBuyPowerup() {
    step_ = "TutClickBuyPowerup";
    AfterTap(kPopupDelay, [this] {
        DisableTutorialObjects();
        SetTutStatus("buyPowerup");
        SetTutStatus("backShop");
        prefs::Preferences& store = store_;
        const std::string key = "num_boosters_" + std::to_string(kSuperBomb);
        store.SetInt(key, store.GetInt(key, 0) + kFreeSuperBombs);
        // The coin shop stays open: it is the player's to close.
        popupRoot_ = {};
        Remove();
    });
}

}  // namespace cf::village
