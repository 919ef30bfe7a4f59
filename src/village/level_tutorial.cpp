#include "village/level_tutorial.h"

#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "play/popups/level_popups.h"
#include "play/popups/start_game_popup.h"
#include "ui/popup_kit.h"
#include "village/level_map_buttons.h"
#include "village/level_map_layout.h"
#include "village/level_screen.h"

namespace cf::village {

using tutorials::Pointing;
using tutorials::ScreenTutorial;
using tutorials::ScreenTutorialOverlay;
namespace looks = tutorials::looks;

namespace {

using render::Vec2;
using scene::ObjectId;

constexpr int kFirstLevel = 1;
constexpr int kPowerupLevel = 11;
constexpr std::string_view kFirstLevelText = "Let's start with level 1.";
constexpr std::string_view kPowerupLevelText = "Great! Let's try using Super Bomb.";
constexpr Vec2 kLevelHandOffset{100.0f, -120.0f};
constexpr Vec2 kPowerupHandOffset{150.0f, -175.0f};
constexpr float kPowerupFrameScale = 0.8f;
constexpr Vec2 kHomeHandOffset{100.0f, -100.0f};

LevelTutorial* gInstance = nullptr;

}  // namespace

LevelTutorial::LevelTutorial(village::LevelScreen& levelScreen, ScreenTutorialOverlay overlay)
    : ScreenTutorial(levelScreen, overlay, "LevelTutorial"), levelScreen_(levelScreen) {
    if (gInstance == nullptr) {
        gInstance = this;
    }
    scene::Scene& scene = scene_;
    const float size = village::map_layout::kButtonSize;
    levelButton = ui::kit::CreateImageButton(
        scene, "levelButton", overlay_.root, ui::RectTransform::Fixed({size, size}),
        std::string(village::kCurrentButtonSprite), [this] { TutClickLevel(); });
    village::LevelButton look;
    look.buttonImage = levelButton;
    look.state = village::LevelButtonState::Current;
    look.numLevelText = ui::CreateText(
        scene, "NumLevel", levelButton, ui::RectTransform::Fixed({140.0f, 64.0f}, {0.0f, 6.0f}),
        ui::Text{.text = "1", .size = 56.0f, .color = ui::kit::kWhite});
    scene.AddComponent(levelButton, look);
    ui::ShiftSortingOrder(scene, levelButton, looks::kClickTargetOrder);
    scene.SetActive(levelButton, false);
    homeButton = ui::kit::CreateRoundButton(scene, "homeButton", overlay_.root, {}, "home", [this] {
        Remove();
        levelScreen_.GoHome();
    });
    ui::ShiftSortingOrder(scene, homeButton, looks::kClickTargetOrder);
    scene.SetActive(homeButton, false);
    startGameButton =
        CreateClickTarget(scene, overlay_, "startGameButton", [this] { TutClickStartLevel(); });
    superBombPowerup =
        CreateClickTarget(scene, overlay_, "superBombPowerup", [this] { TutClickSelectPowerup(); });
    homeButtonRef_ = ui::kit::FindButton(scene, levelScreen_.topUI, "home");
}

LevelTutorial::~LevelTutorial() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

LevelTutorial* LevelTutorial::Instance() {
    return gInstance;
}

void LevelTutorial::Start() {
    if (TutorialsSwitchedOff()) {
        Remove();
        return;
    }
    const int next = NextLevel();
    if (next == kFirstLevel && !Done("firstLevel")) {
        TutSelectLevel();
    } else if (next == 5 && !Done("backStore")) {
        TutBackMainScreen(1);
    } else if (next == 8 && !Done("backLab")) {
        TutBackMainScreen(2);
    } else if (next == kPowerupLevel && !Done("backShop")) {
        TutBackMainScreen(3);
    } else if (next == kPowerupLevel && !Done("usePowerup")) {
        TutSelectLevel2();
    }
    if (step_.empty()) {
        Remove();
    }
}

void LevelTutorial::Update() {
    if (Removed()) {
        return;
    }
    if (!startGamePopup_.IsNull()) {
        const ui::Popup* popup = levelScreen_.FindPopup(startGamePopup_);
        if (popup == nullptr || popup->IsClosing()) {
            Abandon("its start popup was closed");
            return;
        }
    }
    AbandonWithoutControl();
}

void LevelTutorial::OnRemove() {
    if (!homeButtonRef_.IsNull() && scene_.IsAlive(homeButtonRef_)) {
        scene_.SetActive(homeButtonRef_, true);
    }
    startGamePopup_ = {};
    refPowerup_ = nullptr;
}

play::StartGamePopup* LevelTutorial::StartPopup() const {
    return startGamePopup_.IsNull()
               ? nullptr
               : dynamic_cast<play::StartGamePopup*>(levelScreen_.FindPopup(startGamePopup_));
}

void LevelTutorial::SelectLevel(std::string step, int level, std::string_view text) {
    const ObjectId real = levelScreen_.FindButton(village::LevelButtonName(level));
    if (real.IsNull()) {
        log::Error("LevelTutorial: the map has no button for level " + std::to_string(level) +
                   "; nothing shown");
        return;
    }
    Begin(std::move(step));
    if (auto* look = scene_.GetComponent<village::LevelButton>(levelButton)) {
        look->NumLevel = level;
        ui::kit::SetText(scene_, look->numLevelText, std::to_string(level));
    }
    ShowDialog(text, true);
    scene_.SetActive(overlay_.selectArea1, true);
    pointer_.Point(Pointing{.marked = real,
                            .control = real,
                            .frame = overlay_.selectArea1,
                            .target = levelButton,
                            .handOffset = kLevelHandOffset,
                            .targetName = "LevelScreen " + village::LevelButtonName(level)});
    pointer_.PlaceSpeech(ui::WorldRect(scene_, real));
}

void LevelTutorial::TutSelectLevel() {
    SelectLevel("TutSelectLevel", kFirstLevel, kFirstLevelText);
}

void LevelTutorial::TutSelectLevel2() {
    SelectLevel("TutSelectLevel2", kPowerupLevel, kPowerupLevelText);
}

void LevelTutorial::TutClickLevel() {
    const int next = NextLevel();
    if ((next == kPowerupLevel || next == kFirstLevel) && !levelScreen_.HasLives()) {
        // No level starts without a life: the map's own button offers the lives shop, and the
        // step comes back on the next visit.
        Remove();
        levelScreen_.OnLevelButtonPressed(next);
        return;
    }
    if (next == kPowerupLevel) {
        TutStartPowerupLevel();
    } else if (next == kFirstLevel) {
        TutStartFirstLevel();
    }
}

void LevelTutorial::OpenStartPopup(std::string step, int level, bool withPowerup) {
    Begin(step);
    levelScreen_.OpenPopup<play::StartGamePopup>(
        std::string(play::popup_names::StartGame),
        [this, step, level, withPowerup](play::StartGamePopup& popup) {
            startGamePopup_ = popup.Root();
            levelScreen_.startPopup = popup.Root();
            popup.LoadLevelData(level);
            refPowerup_ = withPowerup ? popup.GetFirstPowerup() : nullptr;
            After(kPopupDelay, [this, step] {
                if (refPowerup_ == nullptr) {
                    Begin(step);
                    PointAtPlay();
                    return;
                }
                Begin(step);
                scene_.SetActive(overlay_.panel, true);
                scene_.SetActive(overlay_.selectArea1, true);
                const ObjectId button = refPowerup_->Objects().button;
                pointer_.Point(Pointing{.marked = button,
                                        .control = button,
                                        .frame = overlay_.selectArea1,
                                        .target = superBombPowerup,
                                        .frameScale = kPowerupFrameScale,
                                        .handOffset = kPowerupHandOffset,
                                        .targetName = "StartGamePopup " + scene_.Name(button)});
            });
        });
}

void LevelTutorial::TutStartFirstLevel() {
    OpenStartPopup("TutStartFirstLevel", kFirstLevel, false);
}

void LevelTutorial::TutStartPowerupLevel() {
    OpenStartPopup("TutStartPowerupLevel", kPowerupLevel, true);
}

void LevelTutorial::PointAtPlay() {
    play::StartGamePopup* popup = StartPopup();
    if (popup == nullptr) {
        Abandon("its start popup is gone");
        return;
    }
    scene_.SetActive(overlay_.panel, true);
    scene_.SetActive(overlay_.selectArea2, true);
    pointer_.Point(Pointing{.marked = popup->playButton,
                            .control = popup->playButton,
                            .frame = overlay_.selectArea2,
                            .target = startGameButton,
                            .handOffset = kLevelHandOffset,
                            .targetName = "StartGamePopup play"});
}

void LevelTutorial::TutClickSelectPowerup() {
    // The button belongs to the popup: only while the popup is still there.
    if (refPowerup_ != nullptr && StartPopup() != nullptr) {
        refPowerup_->OnSelectedBooster();
    }
    Begin("TutClickSelectPowerup");
    PointAtPlay();
}

void LevelTutorial::TutClickStartLevel() {
    const int next = NextLevel();
    if (next == kPowerupLevel) {
        SetTutStatus("usePowerup");
    } else if (next == kFirstLevel) {
        SetTutStatus("firstLevel");
    }
    play::StartGamePopup* popup = StartPopup();
    Remove();
    if (popup != nullptr) {
        popup->OnPlayButtonPressed();
    }
}

void LevelTutorial::TutBackMainScreen(int i) {
    if (homeButtonRef_.IsNull()) {
        log::Error("LevelTutorial: the map has no home button; no pointer shown");
        return;
    }
    Begin("TutBackMainScreen");
    scene_.SetActive(overlay_.panel, true);
    scene_.SetActive(overlay_.selectArea1, true);
    pointer_.PlaceAt(homeButton, pointer_.ToOverlay(ui::WorldRect(scene_, homeButtonRef_).center));
    scene_.SetActive(homeButtonRef_, false);
    // The frame sits on the button: the original's offset from its corner would put it beside
    // the button, off the top of a tall screen.
    pointer_.Point(Pointing{.marked = homeButton,
                            .control = homeButton,
                            .frame = overlay_.selectArea1,
                            .target = homeButton,
                            .handOffset = kHomeHandOffset,
                            .targetName = "LevelScreen home"});
    static constexpr std::string_view kFlags[] = {"backStore", "backLab", "backShop"};
    if (i >= 1 && i <= 3) {
        SetTutStatus(kFlags[i - 1]);
    }
}

}  // namespace cf::village
