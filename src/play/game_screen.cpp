#include "play/game_screen.h"

#include <string>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/events.h"
#include "board/file_utils.h"
#include "board/gameplay_constants.h"
#include "economy/shop/balance_widgets.h"
#include "economy/shop/shop_popups.h"
#include "online/firebase_manager.h"
#include "platform/audio/sound_player.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/render/device_ratio.h"
#include "platform/scene/components.h"
#include "play/level_popup_api.h"
#include "play/play_keys.h"
#include "systems/animate_gravity_system.h"
#include "systems/board_session.h"
#include "systems/bomb_powerup_resolution_system.h"
#include "systems/booster_creation_system.h"
#include "systems/booster_resolution_system.h"
#include "systems/butterfly_resolution_system.h"
#include "systems/check_win_condition_system.h"
#include "systems/color_bomb_powerup_resolution_system.h"
#include "systems/crusher_powerup_resolution_system.h"
#include "systems/fill_empty_slots_system.h"
#include "systems/game_progression_system.h"
#include "systems/goal_trackers.h"
#include "systems/gravity_system.h"
#include "systems/hud/goals_widget.h"
#include "systems/hud/hud_looks.h"
#include "systems/hud/score_widget.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/plot_resolution_system.h"
#include "systems/reroll_tiles_system.h"
#include "systems/skip_end_game_system.h"
#include "systems/spawner_resolution_system.h"
#include "systems/super_bomb_powerup_resolution_system.h"
#include "systems/swap_powerup_resolution_system.h"
#include "systems/update_remaining_moves_ui_system.h"
#include "systems/update_score_system.h"
#include "tutorials/tutorial_overlay.h"
#include "ui/animated_button.h"

namespace cf::play {

using board::PowerupType;

GameScreen::GameScreen(ui::UiContext& ui, GameScreenServices services, int levelNumber)
    : ui::BaseScreen(ui, std::string(kScreenName)),
      LevelNumber(levelNumber),
      services_(std::move(services)),
      freeLivesChecker(services_.config, services_.lives, services_.coins, services_.clock),
      rig_({ui.services, services_.engine.world, ui.scene, ui.tweens, ui.sequencer,
            services_.engine.systems, services_.engine.camera, Root()}) {
    scene::Scene& scene = ui.scene;
    screenTransition_.Scene = services_.exitScreen;
    screenTransition_.transition = ui.transition;
    screenTransition_.Duration = ui::kScreenChangeSeconds;

    interface_ = BuildInLevelInterface(scene, Canvas, ui.CanvasSize());
    PlaceGoalsHud(scene, rig_.Hud(), interface_);
    backgroundChanger_ = std::make_unique<BackgroundChanger>(scene, Root(), Canvas);
    const std::array<PowerupType, 3> bar = {PowerupType::Hammer, PowerupType::RollingPin,
                                            PowerupType::MagicWand};
    std::array<std::string, 3> sprites;
    for (std::size_t i = 0; i < bar.size(); ++i) {
        powerupButtons[i] = std::make_unique<PowerupButton>(ui.services, scene,
                                                            interface_.powerupButtons[i], bar[i]);
        PowerupButton* button = powerupButtons[i].get();
        ui::AddAnimatedButton(scene, interface_.powerupButtons[i].button,
                              [button] { button->OnButtonPressed(); });
        sprites[i] = std::string(in_level_looks::kBoosterSprites[i]);
    }
    buyPowerupsWidget = std::make_unique<BuyPowerupsWidget>(
        *this, sprites,
        std::array<PowerupButton*, 3>{powerupButtons[0].get(), powerupButtons[1].get(),
                                      powerupButtons[2].get()});
    ui::AddAnimatedButton(scene, interface_.settingsButton, [this] { OnSettingsButtonPressed(); });
    ui::AddAnimatedButton(scene, interface_.coinsButton, [this] { OpenCoinsPopup(); });
    ui::AddAnimatedButton(scene, interface_.livesButton,
                          [this] { economy::OpenLivesShopBelowMax(*this, GameConfig()); });
    PopupLayer = in_level_looks::kPopupLayer;

    tutorialOverlay_ = tutorials::BuildTutorialOverlay(scene, "GameTutorial", Canvas);
    tutorial_ = std::make_unique<tutorials::GameTutorial>(tutorials::GameTutorialParts{
        ui.services.prefs, scene, ui.tweens, services_.engine.pointer, *this, tutorialOverlay_,
        tutorials::BuildBoardFrameTemplate(scene, tutorialOverlay_.root), this});
}

GameScreen::~GameScreen() {
    StopHint();
    StopSequences();
    if (skipEnabled) {
        ui_.tweens.SetTimeScale(1.0f);  // the next screen starts at its own pace
    }
    ui_.tweens.Kill(powerupFade_);
    ui_.tweens.Kill(skipFade_);
}

void GameScreen::Start() {
    online::FirebaseManager::SetScreenName(kScreenName);
    ui::BaseScreen::Start();
    if (Sounds() == nullptr && services_.soundSink != nullptr) {
        ui_.services.sound.SetSink(services_.soundSink);
    }
    InitializeLevel();
    if (!levelData) {
        return;  // logged: nothing to play
    }
    backgroundChanger_->Start(levelData->Number);
    rig_.EnableSystems();
    rig_.InitializeSystems(*this);
    LayoutForScreenShape();
    RefreshBalances();
    tutorial_->Start(levelData->Number);
    OnUsePregamePowerups();
}

void GameScreen::InitializeLevel() {
    prefs::Preferences& stored = ui_.services.prefs;
    int n = LevelNumber;
    if (Sys().progression->IsPlayerComingFromLevelScreen) {
        n = stored.GetInt(board::GameplayConstants::LastSelectedLevelPrefKey);
        if (n == 0) {
            n = LevelNumber;
        }
        Sys().progression->IsPlayerComingFromLevelScreen = false;
    }
    const std::string level = std::to_string(n);
    if (n <= 3 && stored.GetInt(keys::TutLevel(n)) == 0) {
        online::FirebaseManager::LogFirstPlay(level);
        stored.SetInt(keys::TutLevel(n), 1);
    }
    online::FirebaseManager::LogPlayLevel(level);

    levelData = LoadLevel(n);
    if (!levelData) {
        log::Error("GameScreen: level " + level + " has no record; nothing to play");
        return;
    }
    if (auto* label = Scene().GetComponent<scene::Label>(interface_.levelText)) {
        label->text = "LEVEL " + level;
    }
    rig_.PrepareLevel(levelData);
    World().Add(World().Create(), board::CreateLevelEvent{levelData->Number});
    CentreGoalSlots(Scene(), rig_.Hud(), static_cast<int>(levelData->Goals.size()));
    buyPowerupsWidget->Initialize(*levelData);
}

void GameScreen::LayoutForScreenShape() {
    scene::Scene& scene = Scene();
    const ui::Vec2 canvas = ui_.CanvasSize();
    const auto setX = [&](scene::ObjectId element, float x) {
        if (auto* rect = scene.GetComponent<ui::RectTransform>(element)) {
            rect->anchoredPosition.x = x;
        }
    };
    switch (ScreenShape()) {
        case render::DeviceRatio::Ratio_189:
        case render::DeviceRatio::Ratio_198:
            setX(interface_.topUI, 0.0f);
            MoveElement(scene, interface_.topUI, {0.0f, -90.0f}, canvas);
            MoveElement(scene, interface_.livesButton, {0.0f, -90.0f}, canvas);
            MoveElement(scene, interface_.coinsButton, {0.0f, -90.0f}, canvas);
            for (const scene::ObjectId element : interface_.bottomUI) {
                MoveElement(scene, element, {0.0f, 50.0f}, canvas);
            }
            break;
        case render::DeviceRatio::Ratio_43:
            for (const scene::ObjectId element :
                 {interface_.centerGroup, interface_.holderSkipText}) {
                setX(element, 0.0f);
                MoveElement(scene, element, {0.0f, -150.0f}, canvas);
            }
            break;
        default:
            break;
    }
}

void GameScreen::Update(float dt) {
    // The board leaves the pointer alone while the interface has it.
    boardPointer_ = services_.engine.pointer;
    if (ui_.pointer.PointerTaken()) {
        boardPointer_.wentDown = false;
        boardPointer_.held = false;
        boardPointer_.wentUp = false;
    }
    freeLivesChecker.Update(dt);
    // The board's build sizes the camera; the backdrop follows it.
    backgroundChanger_->Fit(services_.engine.camera);
    tutorial_->Update();
    UpdateIdleHint();
    RefreshBalances();
}

void GameScreen::Back() {
    scene::Scene& scene = Scene();
    const scene::ObjectId id = interface_.settingsButton;
    auto* button = scene.GetComponent<ui::AnimatedButton>(id);
    if (button != nullptr && button->Interactable && scene.ActiveInHierarchy(id)) {
        button->OnPointerClick(scene, id, ui::PointerEventData{});
    }
}

// Called from Start and from every Update, so the labels follow the balances without the shops
// having to notify the screen. A missing label is skipped.
void GameScreen::RefreshBalances() {
    scene::Scene& scene = Scene();
    const std::string coins = economy::GroupDigits(services_.coins.GetCoins());
    for (const scene::ObjectId id : {interface_.coinsText, interface_.topCoinsText}) {
        if (auto* label = scene.GetComponent<scene::Label>(id)) {
            label->text = coins;
        }
    }
    if (auto* label = scene.GetComponent<scene::Label>(interface_.livesText)) {
        label->text = std::to_string(freeLivesChecker.Lives());
    }
}

std::shared_ptr<board::LevelData> GameScreen::LoadLevel(int number) {
    if (levelData && levelData->Number == number) {
        return levelData;
    }
    std::shared_ptr<board::LevelData> record =
        services_.levels ? services_.levels(number) : nullptr;
    if (record) {
        levelData = record;
    }
    return record;
}

std::array<PowerupButton*, 3> GameScreen::PowerupButtons() const {
    return {powerupButtons[0].get(), powerupButtons[1].get(), powerupButtons[2].get()};
}

systems::PlayState GameScreen::Outcome() const {
    switch (end_) {
        case AttemptEnd::Won:
            return systems::PlayState::Won;
        case AttemptEnd::OutOfMoves:
        case AttemptEnd::Failed:
            return systems::PlayState::Lost;
        case AttemptEnd::Playing:
            break;
    }
    return systems::PlayState::Playing;
}

// The last three names must equal what board::EnumName gives for the powerup types in the bar,
// because FindButton compares against that.
std::vector<std::string> GameScreen::ButtonNames() {
    return {"settings", "coins", "lives", "Hammer", "RollingPin", "MagicWand"};
}

scene::ObjectId GameScreen::FindButton(std::string_view name) {
    if (name == "settings") {
        return interface_.settingsButton;
    }
    if (name == "coins") {
        return interface_.coinsButton;
    }
    if (name == "lives") {
        return interface_.livesButton;
    }
    for (const auto& button : powerupButtons) {
        if (board::EnumName(button->Type()) == name) {
            return button->Objects().button;
        }
    }
    return scene::kNullObject;
}

}  // namespace cf::play
