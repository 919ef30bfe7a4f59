#include "app/sim/dump_sections.h"

#include "app/sim/database_dump.h"
#include "online/backend_services.h"
#include "online/facebook_dump.h"
#include "persistence/sql_service.h"
#include "ui/popup_kit.h"
#include "village/app_screens.h"
#include "village/cake_library_popup.h"
#include "village/facebook_login_popup.h"
#include "village/home_screen.h"
#include "village/level_screen.h"
#include "village/level_screen_dump.h"
#include "village/main_screen.h"
#include "village/ranking_popup.h"
#include "village/tutorial_drivers.h"

namespace cf::sim {

void DumpSections::Register(std::string screenName, Section section) {
    sections_.emplace(std::move(screenName), std::move(section));
}

void DumpSections::Add(ui::BaseScreen& screen, nlohmann::ordered_json& dump) const {
    const auto [first, last] = sections_.equal_range(screen.Name());
    for (auto it = first; it != last; ++it) {
        it->second(screen, dump);
    }
}

DumpSections AppDumpSections(const online::BackendServices* backend) {
    DumpSections sections;
    if (backend != nullptr) {
        // The Facebook sign-in and the analytics queue outlive every screen: shown on all.
        for (const std::string_view name : village::AppScreens::kScreenNames) {
            sections.Register(std::string(name), [backend](ui::BaseScreen& screen,
                                                           nlohmann::ordered_json& dump) {
                dump["facebook"] = nlohmann::ordered_json::parse(
                    online::FacebookDumpField(backend->facebook.get()).dump());
                dump["analyticsQueue"] = online::AnalyticsQueueDumpField(backend->analytics.get());
                // The game's time scale: 0 while the sign-in holds the game for the browser.
                dump["timeScale"] = screen.Ui().tweens.TimeScale();
                // The device sign-in's popup opens over whichever screen is current.
                for (const scene::ObjectId root : screen.CurrentPopups) {
                    if (const auto* login = dynamic_cast<const village::FacebookLoginPopup*>(
                            screen.FindPopup(root));
                        login != nullptr && !login->IsClosing()) {
                        dump["facebookLogin"] = {{"code", login->ShownCode()},
                                                 {"address", login->ShownAddress()}};
                    }
                }
            });
        }
    }
    // Every screen says which tutorial step it shows, null for none.
    for (const std::string_view name : village::AppScreens::kScreenNames) {
        sections.Register(std::string(name),
                          [](ui::BaseScreen& screen, nlohmann::ordered_json& dump) {
                              dump["tutorial"] = village::TutorialDumpField(screen);
                          });
    }
    sections.Register(
        std::string(village::HomeScreen::kScreenName),
        [](ui::BaseScreen& screen, nlohmann::ordered_json& dump) {
            if (const auto* home = dynamic_cast<const village::HomeScreen*>(&screen)) {
                const std::string shown = ui::kit::GetSprite(screen.Ui().scene, home->fbButton);
                const scene::Scene& scene = screen.Ui().scene;
                const bool named = scene.ActiveInHierarchy(home->playerName);
                dump["home"] = {
                    {"facebookButton", shown == home->fbButtonSprites[1]   ? "signedIn"
                                       : shown == home->fbButtonSprites[0] ? "signedOut"
                                                                           : shown},
                    // What shows above the button: the player's name and avatar picture.
                    {"name", named ? ui::kit::GetText(scene, home->playerName) : std::string()},
                    {"avatar", scene.ActiveInHierarchy(home->FBLoginedImage)}};
            }
        });
    sections.Register(
        std::string(village::LevelScreen::kName),
        [backend](ui::BaseScreen& screen, nlohmann::ordered_json& dump) {
            if (const auto* map = dynamic_cast<const village::LevelScreen*>(&screen)) {
                dump["map"] = village::DumpLevelMap(*map);
                // Whether the marker wears the player's Facebook picture instead of the default
                // one.
                const online::FBManager* fbm = backend ? backend->facebook.get() : nullptr;
                dump["map"]["facebookAvatar"] = fbm != nullptr && fbm->avatarImage &&
                                                map->userAvatar == fbm->avatarImage->sprite;
            }
        });
    sections.Register(
        std::string(village::MainScreen::kScreenName),
        [](ui::BaseScreen& screen, nlohmann::ordered_json& dump) {
            if (auto* village = dynamic_cast<village::MainScreen*>(&screen)) {
                dump["village"] = village->Village().Dump();
            }
            persistence::SQLService* sql = persistence::SQLService::instance();
            nlohmann::ordered_json db = nullptr;
            if (sql != nullptr) {
                const nlohmann::ordered_json all = DatabaseJson(*sql);
                db = {{"CakeShopExterior",
                       all.value("CakeShopExterior", nlohmann::ordered_json::array())},
                      {"CakeShop", all.value("CakeShop", nlohmann::ordered_json::array())}};
            }
            dump["db"] = std::move(db);
        });
    sections.Register(std::string(village::LevelScreen::kName), [](ui::BaseScreen& screen,
                                                                   nlohmann::ordered_json& dump) {
        if (const auto* ranking = screen.TopPopup<village::RankingPopup>();
            ranking != nullptr && !ranking->IsClosing()) {
            dump["ranking"] = nlohmann::ordered_json::parse(ranking->DumpRanking());
        }
    });
    // The cake library opens from the map's cake button and the village's Lab.
    for (const std::string_view screenName :
         {village::LevelScreen::kName, village::MainScreen::kScreenName}) {
        sections.Register(std::string(screenName), [](ui::BaseScreen& screen,
                                                      nlohmann::ordered_json& dump) {
            for (const scene::ObjectId root : screen.CurrentPopups) {
                if (const auto* library =
                        dynamic_cast<const village::CakeLibraryPopup*>(screen.FindPopup(root))) {
                    dump["cakeLibrary"] = library->Dump();
                }
            }
        });
    }
    return sections;
}

}  // namespace cf::sim
