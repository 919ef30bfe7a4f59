// The end of an attempt: the win and its stored results, running out of moves, giving up,
// continuing, restarting, leaving, the pause popup and the lives when the application is
// interrupted.
#include <string>

#include "board/gameplay_constants.h"
#include "economy/shop/shop_popups.h"
#include "online/firebase_manager.h"
#include "persistence/sql_service.h"
#include "platform/audio/sound_player.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/render/device_ratio.h"
#include "play/game_screen.h"
#include "play/level_popup_api.h"
#include "play/level_results.h"
#include "play/play_keys.h"
#include "play/win_record.h"
#include "systems/hud/goals_widget.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/update_remaining_moves_ui_system.h"
#include "systems/update_score_system.h"
#include "ui/elements.h"

namespace cf::play {

using board::GameplayConstants;
using online::FirebaseManager;

// Opens a popup and passes it to fill together with its Api interface, found by dynamic_cast. When
// the popup lacks that interface the error is logged and fill still runs with a null pointer, so
// the bookkeeping inside it happens anyway. Each fill therefore has to check the pointer before
// using it. The name is copied because the callback may outlive the view.
template <class Api>
void GameScreen::OpenFilled(std::string_view name, std::function<void(ui::Popup&, Api*)> fill,
                            bool clickablePanel) {
    OpenPopup<ui::Popup>(
        std::string(name),
        [name = std::string(name), fill = std::move(fill)](ui::Popup& popup) {
            Api* api = dynamic_cast<Api*>(&popup);
            if (api == nullptr) {
                log::Error("GameScreen: popup \"" + name +
                           "\" shows none of what the screen fills in");
            }
            fill(popup, api);
        },
        clickablePanel);
}

persistence::SQLService* GameScreen::Sql() const {
    return services_.sql != nullptr ? services_.sql : persistence::SQLService::instance();
}

void GameScreen::OnPlayerWon() {
    if (PlayerWon() || !levelData) {
        return;
    }
    prefs::Preferences& stored = ui_.services.prefs;
    const int n = levelData->Number;
    const std::string level = std::to_string(n);
    if (n <= 3 && stored.GetInt(keys::FirstCompleteLevel(n)) == 0) {
        FirebaseManager::LogFirstComplete(level);
        stored.SetInt(keys::FirstCompleteLevel(n), 1);
    }
    FirebaseManager::LogCompleteLevel(level);
    end_ = AttemptEnd::Won;
    // Stored whole now, when the result is known, not when the popup opens seconds later.
    storedWin_ = RecordWin(*levelData, rig_.State().Score, Sql(), services_.coins);

    if (levelData->EndGameAward && Sys().moves->NumRemainingMoves() >= 1) {
        After(GameplayConstants::EndGameAwardPopupDelay, [this] {
            OpenPopup<ui::Popup>(std::string(popup_names::EndGameAwardPopup));
            BeginEndGameAwardSequence();
        });
    } else {
        StartWinPopup();
    }
}

void GameScreen::StartWinPopup() {
    After(GameplayConstants::WinPopupDelay, [this] { OpenWinPopup(); });
}

void GameScreen::OpenWinPopup() {
    OpenFilled<WinPopupApi>(popup_names::WinPopup, [this](ui::Popup&, WinPopupApi* popup) {
        const WinResult result =
            RecordLaterScore(*levelData, rig_.State().Score, storedWin_, Sql(), services_.coins);
        if (popup != nullptr) {
            popup->SetStars(result.stars);
            if (result.newHighScore) {
                popup->SetHighScore();
            }
            popup->SetLevel(levelData->Number);
            popup->SetScore(result.score);
        }
        if (popup != nullptr) {
            popup->SetReward(result.rewardCoins);
        }
        ui_.services.sound.PlaySoundFx("CompleteGame");
    });
}

void GameScreen::OnPlayerLost() {
    if (PlayerLost() || !levelData) {
        return;
    }
    FirebaseManager::LogNoMoveLevel(std::to_string(levelData->Number));
    end_ = AttemptEnd::OutOfMoves;
    After(GameplayConstants::OutOfMovesPopupDelay, [this] {
        OpenFilled<OutOfMovesPopupApi>(popup_names::OutOfMovesPopup,
                                       [this](ui::Popup&, OutOfMovesPopupApi* popup) {
                                           OpenTopCanvas();
                                           if (popup != nullptr) {
                                               popup->SetGoals(levelData->Goals, rig_.Goals());
                                           }
                                           ui_.services.sound.PlaySoundFx("Outofmove");
                                       });
    });
}

void GameScreen::OpenLosePopup() {
    FirebaseManager::LogFailLevel(std::to_string(levelData->Number));
    After(GameplayConstants::LosePopupDelay, [this] {
        OpenFilled<LosePopupApi>(popup_names::LosePopup,
                                 [this](ui::Popup& opened, LosePopupApi* popup) {
                                     losePopup = opened.Root();
                                     freeLivesChecker.RemoveLife();
                                     end_ = AttemptEnd::Failed;
                                     OpenTopCanvas();
                                     if (popup != nullptr) {
                                         popup->SetLevel(levelData->Number);
                                         popup->SetGoals(levelData->Goals, rig_.Goals());
                                         popup->InitializePowerup();
                                     }
                                     ui_.services.sound.PlaySoundFx("GameOver");
                                 });
    });
}

void GameScreen::ContinueGame() {
    CloseTopCanvas();
    Sys().moves->Initialize(Scene(), GameConfig().NumExtraMoves);
    Sys().input->Flags().UnlockInput();
    end_ = AttemptEnd::Playing;
}

void GameScreen::RestartGame() {
    StopHint();
    StopSequences();
    isPlayingEndGameSequence = false;
    SetSkipEndGame(false);
    if (IsSkipOverlayShown()) {
        DisableSkipOverlay();
    }
    if (IsPowerupOverlayShown()) {
        DisablePowerupOverlay();
    }
    Sys().levelCreation->OnGameRestarted();
    Sys().score->OnGameRestarted();
    FirebaseManager::LogPlayLevel(std::to_string(levelData->Number));
    Sys().input->Flags().UnlockInput();
    end_ = AttemptEnd::Playing;
    losePopup = {};
    rig_.Goals().RestartGoal(levelData->Goals);
    rig_.Goals().OnGameRestarted();
    OnUsePregamePowerups();
}

void GameScreen::OnGameRestarted() {
    CloseTopCanvas();
    RestartGame();
}

void GameScreen::PenalizePlayer() {
    freeLivesChecker.RemoveLife();
}

void GameScreen::OpenQuitGamePopup() {
    OpenFilled<ConfirmationPopupApi>(
        popup_names::ConfirmationPopup, [this](ui::Popup&, ConfirmationPopupApi* popup) {
            if (popup == nullptr) {
                return;
            }
            // The line break is stored as the two characters, as the message always was.
            popup->SetInfo("Quit game",
                           "Do you really want to quit this game? \\n(You will lose a life)",
                           [this] {
                               freeLivesChecker.RemoveLife();
                               screenTransition_.PerformTransition();
                           });
            popup->SetGoals(levelData->Goals, rig_.Goals());
        });
}

// Leaves at once without asking, and takes a life just as a confirmed quit does.
void GameScreen::ExitGame() {
    CloseTopCanvas();
    freeLivesChecker.RemoveLife();
    screenTransition_.PerformTransition();
}

void GameScreen::OnSettingsButtonPressed() {
    OpenPopup<ui::Popup>(
        std::string(popup_names::PausePopup),
        [this](ui::Popup& popup) {
            Sys().input->Flags().LockInput();
            const render::DeviceRatio ratio = ScreenShape();
            if (ratio == render::DeviceRatio::Ratio_189 ||
                ratio == render::DeviceRatio::Ratio_198) {
                MoveElement(Scene(), popup.Root(), {0.0f, 50.0f}, ui_.CanvasSize());
            }
            // A restart accepted from this popup has started a pre-game sequence that holds the
            // input until it ends; closing the popup must not hand it back early.
            popup.OnClose.AddListener([this] {
                if (pregameEnded_) {
                    Sys().input->Flags().UnlockInput();
                }
            });
        },
        true);
}

void GameScreen::OpenCoinsPopup() {
    OpenPopup<ui::Popup>(std::string(popup_names::BuyCoinsPopup), {}, true);
}

namespace {

bool IsShop(const ui::Popup& popup) {
    return popup.ResourceName == economy::shop_names::BuyCoins ||
           popup.ResourceName == economy::shop_names::BuyPowerups ||
           popup.ResourceName == economy::shop_names::BuyLives;
}

bool ShowsCoinsPlate(const ui::Popup& popup) {
    return popup.ResourceName == popup_names::WinPopup ||
           popup.ResourceName == popup_names::LosePopup ||
           popup.ResourceName == popup_names::OutOfMovesPopup;
}

}  // namespace

void GameScreen::OpenTopCanvas() {
    const ui::Popup* top = CurrentPopups.empty() ? nullptr : FindPopup(CurrentPopups.back());
    ShowTopCanvas(TopPopupSortingBase(), top != nullptr && IsShop(*top));
}

void GameScreen::ShowTopCanvas(int popupBase, bool overAShop) {
    // The coins plate stands over the popup that shows it, at the top of that popup's band, so a
    // shop opened over it covers the plate as it covers the rest.
    const int plate = popupBase + PopupDepthStride - 2;
    ui::ShiftSortingOrder(Scene(), interface_.topCanvas, plate - topCanvasOrder_);
    topCanvasOrder_ = plate;
    PlaceTopCoinsPlate(Scene(), interface_, ui_.CanvasSize(), overAShop);
    Scene().SetActive(interface_.topCanvas, true);
}

void GameScreen::CloseTopCanvas() {
    Scene().SetActive(interface_.topCanvas, false);
    // A shop closing over an end-of-level popup hands the plate back to that popup.
    const std::size_t open = CurrentPopups.size();
    if (open < 2) {
        return;
    }
    const ui::Popup* top = FindPopup(CurrentPopups[open - 1]);
    const ui::Popup* below = FindPopup(CurrentPopups[open - 2]);
    if (top != nullptr && below != nullptr && top->IsClosing() && IsShop(*top) &&
        !below->IsClosing() && ShowsCoinsPlate(*below)) {
        ShowTopCanvas(PopupSortingBase(open - 2), false);
    }
}

void GameScreen::LockInput() {
    Sys().input->Flags().LockInput();
}

void GameScreen::UnlockInput() {
    Sys().input->Flags().UnlockInput();
}

bool GameScreen::IsTopCanvasShown() const {
    return Scene().ActiveSelf(interface_.topCanvas);
}

void GameScreen::UpdatePowerupAmount() {
    for (const auto& button : powerupButtons) {
        button->RefreshAmount();
    }
    // A null from FindPopup stays null through the cast, so without an open lose popup only the
    // bar's buttons are refreshed.
    if (auto* popup = dynamic_cast<LosePopupApi*>(FindPopup(losePopup))) {
        popup->UpdatePowerupAmount();
    }
}

// Takes the life on the way to the background and gives it back on return, so an application that
// ends while in the background has already paid. appPaused_ remembers that a life is owed: from 5
// lives, two pauses in a row leave 4, and returning restores 5. After a win or a failed attempt
// nothing is taken, so nothing is given back.
void GameScreen::OnApplicationPause(bool paused) {
    freeLivesChecker.OnApplicationPause(paused);
    if (paused) {
        if (LevelAbandoned() && !appPaused_) {
            freeLivesChecker.RemoveLife();
            appPaused_ = true;
        }
        return;
    }
    if (appPaused_) {
        freeLivesChecker.AddLife();
        appPaused_ = false;
    }
}

void GameScreen::OnApplicationQuit() {
    // A pause that has already taken the life is not charged again, so pausing and then quitting
    // costs one life. Being out of moves still counts as abandoning, because LevelAbandoned looks
    // only at playerFail and playerWon.
    if (LevelAbandoned() && !appPaused_) {
        freeLivesChecker.RemoveLife();
    }
}

}  // namespace cf::play
