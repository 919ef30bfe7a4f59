#include "village/tutorial_drivers.h"

#include <optional>

#include "tutorials/game_tutorial.h"
#include "village/level_screen.h"
#include "village/level_tutorial.h"
#include "village/main_screen.h"
#include "village/main_tutorial.h"

namespace cf::village {

using tutorials::GameTutorial;
using tutorials::ScreenTutorial;
using tutorials::TutorialView;

namespace {

std::optional<TutorialView> ViewOn(const ui::BaseScreen& screen) {
    if (const auto* village = dynamic_cast<const village::MainScreen*>(&screen)) {
        const MainTutorial* tutorial = village->Tutorial();
        return tutorial != nullptr ? tutorial->View() : std::nullopt;
    }
    if (const auto* map = dynamic_cast<const village::LevelScreen*>(&screen)) {
        const LevelTutorial* tutorial = map->Tutorial();
        return tutorial != nullptr ? tutorial->View() : std::nullopt;
    }
    // The game screen keeps its tutorial for its lifetime; the first one alive is its own.
    if (const GameTutorial* tutorial = GameTutorial::Instance();
        tutorial != nullptr && tutorial->BaseScreen() == &screen) {
        return tutorial->View();
    }
    return std::nullopt;
}

template <class T>
nlohmann::ordered_json Optional(const std::optional<T>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

const ScreenTutorial* TutorialOn(const ui::BaseScreen& screen) {
    if (const auto* village = dynamic_cast<const village::MainScreen*>(&screen)) {
        return village->Tutorial();
    }
    if (const auto* map = dynamic_cast<const village::LevelScreen*>(&screen)) {
        return map->Tutorial();
    }
    return nullptr;
}

}  // namespace

nlohmann::ordered_json TutorialDumpField(const ui::BaseScreen& screen) {
    const std::optional<TutorialView> view = ViewOn(screen);
    if (!view) {
        return nullptr;
    }
    return {{"controller", view->controller},
            {"step", view->step},
            {"text", Optional(view->text)},
            {"target", Optional(view->target)}};
}

scene::ObjectId ShownClickTarget(const ui::BaseScreen& screen) {
    const ScreenTutorial* tutorial = TutorialOn(screen);
    return tutorial != nullptr ? tutorial->ShownTarget() : scene::kNullObject;
}

bool IsTutorialDimming(const ui::BaseScreen& screen, scene::ObjectId hit) {
    const ScreenTutorial* tutorial = TutorialOn(screen);
    if (tutorial == nullptr || hit.IsNull()) {
        return false;
    }
    return hit == tutorial->Overlay().panel || hit == tutorial->ScreenOverlay().panel2;
}

}  // namespace cf::village
