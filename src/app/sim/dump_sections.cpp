#include "app/sim/dump_sections.h"

#include "app/sim/database_dump.h"
#include "online/backend_services.h"
#include "online/facebook_dump.h"
#include "online/ranking_popup.h"
#include "persistence/sql_service.h"
#include "tutorials/tutorial_drivers.h"
#include "village/app_screens.h"
#include "village/cake_library_popup.h"
#include "village/level_screen.h"
#include "village/level_screen_dump.h"
#include "village/main_screen.h"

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
            sections.Register(std::string(name), [backend](ui::BaseScreen&,
                                                           nlohmann::ordered_json& dump) {
                dump["facebook"] = nlohmann::ordered_json::parse(
                    online::FacebookDumpField(backend->facebook.get()).dump());
                dump["analyticsQueue"] = online::AnalyticsQueueDumpField(backend->analytics.get());
            });
        }
    }
    // Every screen says which tutorial step it shows, null for none.
    for (const std::string_view name : village::AppScreens::kScreenNames) {
        sections.Register(std::string(name),
                          [](ui::BaseScreen& screen, nlohmann::ordered_json& dump) {
                              dump["tutorial"] = tutorials::TutorialDumpField(screen);
                          });
    }
    sections.Register(std::string(village::LevelScreen::kName), [](ui::BaseScreen& screen,
                                                                   nlohmann::ordered_json& dump) {
        if (const auto* map = dynamic_cast<const village::LevelScreen*>(&screen)) {
            dump["map"] = village::DumpLevelMap(*map);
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
        if (const auto* ranking = screen.TopPopup<online::RankingPopup>();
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
