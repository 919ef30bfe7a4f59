#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/game/window_game.h"
#include "platform/prefs/preferences.h"
#include "platform/resources/paths.h"
#include "play/game_assembly.h"
#include "play/game_screen.h"
#include "play/in_level_interface.h"
#include "ui/popup_kit.h"
#include "window/virtual_window.h"

namespace cf::test {

// A data folder and preferences of its own for one game.
class GameFolder {
public:
    GameFolder() {
        dir_ = std::filesystem::temp_directory_path() /
               ("crumbfold-window-game-" + std::to_string(::getpid()) + "-" +
                std::to_string(count_++));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        resources::SetDataDirOverride(dir_);
        store_ = std::make_unique<prefs::Preferences>(dir_ / prefs::FileName);
    }
    ~GameFolder() {
        store_.reset();
        resources::SetDataDirOverride({});
        std::filesystem::remove_all(dir_);
    }
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    const std::filesystem::path& Dir() const { return dir_; }
    // The game's preferences, kept in the folder.
    prefs::Preferences& Prefs() { return *store_; }

private:
    static inline int count_ = 0;
    std::filesystem::path dir_;
    std::unique_ptr<prefs::Preferences> store_;
};

// Taps and swipes aimed at the running game's buttons and cells, scripted on a virtual window.
class Player {
public:
    explicit Player(VirtualWindow& window) : window_(window) {}

    app::WindowGameObserver Observer() {
        return [this](play::GameAssembly& game) {
            game_ = &game;
            for (const std::string& name : game.OpenPopups()) {
                popupsSeen.insert(name);
            }
        };
    }

    // A tap with the pointer still: down, and up a few frames later at the same point.
    void Tap(double time, std::string popup, std::string button) {
        auto point = std::make_shared<render::Vec2>();
        window_.At(time, [this, popup, button, point](render::FrameInput& input) {
            const std::optional<render::Vec2> at = ButtonPoint(popup, button);
            if (!at) {
                ADD_FAILURE() << "no " << popup << " " << button << " at " << window_.Now();
                return;
            }
            *point = *at;
            VirtualWindow::PressAt(input, *point);
        });
        window_.At(time + 0.05,
                   [point](render::FrameInput& input) { VirtualWindow::ReleaseAt(input, *point); });
    }

    // Presses the first cell, moves through the others a tenth of a second apart, releases.
    void Swipe(double time, std::vector<std::pair<int, int>> cells) {
        for (std::size_t i = 0; i <= cells.size(); ++i) {
            const bool last = i == cells.size();
            const std::pair<int, int> cell = cells[last ? i - 1 : i];
            window_.At(time + 0.1 * static_cast<double>(i),
                       [this, i, last, cell](render::FrameInput& input) {
                           play::GameScreen* screen = game_ == nullptr ? nullptr : game_->Screen();
                           if (screen == nullptr) {
                               ADD_FAILURE() << "no game screen to swipe on at " << window_.Now();
                               return;
                           }
                           const render::Vec2 at = screen->CellScreenPoint(cell.first, cell.second);
                           if (last) {
                               VirtualWindow::ReleaseAt(input, at);
                           } else if (i == 0) {
                               VirtualWindow::PressAt(input, at);
                           } else {
                               input.pointer.x = at.x;
                               input.pointer.y = at.y;
                           }
                       });
        }
    }

    void QuitAt(double time) {
        window_.At(time, [](render::FrameInput& input) { input.events.quitRequested = true; });
    }
    void BackAt(double time) {
        window_.At(time, [](render::FrameInput& input) { input.events.backPressed = true; });
    }
    // The open popups, top first, as the game had them at `time`.
    void NotePopupsAt(double time) {
        window_.At(time, [this, time](render::FrameInput&) {
            popupsAt[time] = game_ != nullptr ? game_->OpenPopups() : std::vector<std::string>{};
        });
    }

    std::set<std::string> popupsSeen;
    std::map<double, std::vector<std::string>> popupsAt;

private:
    std::optional<render::Vec2> ButtonPoint(const std::string& popup, const std::string& button) {
        if (game_ == nullptr) {
            return std::nullopt;
        }
        const scene::Scene& scene = game_->Engine().scene;
        scene::ObjectId id;
        if (popup == play::GameScreen::kScreenName) {
            if (play::GameScreen* screen = game_->Screen()) {
                id = screen->FindButton(button);
            }
        } else if (const scene::ObjectId root = game_->FindOpenPopup(popup); !root.IsNull()) {
            id = ui::kit::FindButton(scene, root, button);
        }
        if (id.IsNull() || !scene.ActiveInHierarchy(id)) {
            return std::nullopt;
        }
        const ui::Vec2 centre = play::ElementCentre(scene, id);
        return game_->Shell().Context().canvas.CanvasToScreen(centre);
    }

    VirtualWindow& window_;
    play::GameAssembly* game_ = nullptr;
};

// The options of a window game on the 4 x 4 level that one chain of (0,3) (1,3) (2,3) wins,
// stored as the player's next level so a win moves on.
inline constexpr int kWinLevelNumber = 503;
inline constexpr const char* kWinLevelPath = CRUMBFOLD_WINDOW_TEST_DATA "/e2e/data/win_4x4.json";

}  // namespace cf::test
