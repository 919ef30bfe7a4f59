#include "devtools/debugger_tool.h"

#include <charconv>

#include "persistence/database_error.h"
#include "platform/log/log.h"

namespace cf::devtools {
namespace {

constexpr int kIngredientAmount = 99;

}  // namespace

DebuggerTool::DebuggerTool(DebuggerToolServices services) : services_(std::move(services)) {}

void DebuggerTool::Start() {
    tutorialToggle = services_.prefs.GetInt("debug_toggle", 0) == 1;
}

std::optional<std::int32_t> DebuggerTool::WholeNumber(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        log::Error("developer panel: '" + text + "' is too large; nothing stored");
        return std::nullopt;
    }
    return value;
}

void DebuggerTool::DeleteAllPreferences() {
    services_.prefs.DeleteAll();
    if (services_.sql != nullptr) {
        services_.sql->ClearDatabase();
        // The database's reset keeps the buildings' rows; a tester's reset also takes back their
        // upgrades, to the level they ship with.
        for (persistence::CakeShop building : services_.sql->GetBuildings()) {
            if (building.Level != kShippedBuildingLevel) {
                building.Level = kShippedBuildingLevel;
                services_.sql->UpgradeBuilding(building);
            }
        }
    }
    tutorialToggle = false;
    services_.prefs.Flush();
    Changed("DeleteAllPreferences");
}

void DebuggerTool::ResetLives() {
    services_.prefs.SetInt("num_lives", services_.gameConfig.MaxLives);
    Changed("ResetLives");
}

void DebuggerTool::SetLevel() {
    if (levelField.empty()) {
        return;
    }
    if (const auto level = WholeNumber(levelField)) {
        services_.prefs.SetInt("next_level", *level);
    }
    RebuildProgress();
    Changed("SetLevel");
}

void DebuggerTool::RebuildProgress() {
    if (services_.sql == nullptr) {
        log::Info("developer panel: no database is open; ingredients are not credited");
    }
    try {
        persistence::ReconfigureData(services_.prefs.GetInt("next_level", 1), services_.sql,
                                     services_.prefs, services_.goalsOf);
    } catch (const persistence::DatabaseError& error) {
        log::Error(std::string("developer panel: crediting ingredients stopped: ") + error.what());
    }
}

void DebuggerTool::SetCoin() {
    if (const auto coins = WholeNumber(coinField)) {
        services_.prefs.SetInt("num_coins", *coins);
        Changed("SetCoin");
    }
}

void DebuggerTool::SetStar() {
    if (const auto stars = WholeNumber(starField)) {
        services_.prefs.SetInt("player_stars", *stars);
        Changed("SetStar");
    }
}

void DebuggerTool::SetCurrentCake() {
    const auto cake = WholeNumber(cakeField);
    if (cake && *cake >= 1 && *cake <= kMaxCake) {
        services_.prefs.SetInt("current_cake", *cake - 1);
        Changed("SetCurrentCake");
    }
}

void DebuggerTool::SetElements() {
    if (services_.sql == nullptr) {
        log::Error("developer panel: no database is open; ingredient counts are unchanged");
        return;
    }
    for (persistence::CakeElementCollect element : services_.sql->GetElements()) {
        element.Amount = kIngredientAmount;
        services_.sql->UpdateElementData(element);
    }
    Changed("SetElements");
}

void DebuggerTool::SetTutorial(bool on) {
    tutorialToggle = on;
    services_.prefs.SetInt("tut_enabled", on ? 1 : 0);
    services_.prefs.SetInt("debug_toggle", on ? 1 : 0);
    Changed("SetTutorial");
}

void DebuggerTool::Changed(std::string_view operation) {
    if (services_.onProgressChanged) {
        services_.onProgressChanged(operation);
    }
}

const std::vector<std::string_view>& DebuggerTool::OperationNames() {
    static const std::vector<std::string_view> names = {
        "DeleteAllPreferences", "ResetLives",  "SetLevel",   "SetCoin", "SetStar",
        "SetCurrentCake",       "SetElements", "SetTutorial"};
    return names;
}

bool DebuggerTool::Run(std::string_view operation, const std::string& text, std::string& error) {
    if (operation == "DeleteAllPreferences") {
        DeleteAllPreferences();
    } else if (operation == "ResetLives") {
        ResetLives();
    } else if (operation == "SetLevel") {
        levelField = text;
        SetLevel();
    } else if (operation == "SetCoin") {
        coinField = text;
        SetCoin();
    } else if (operation == "SetStar") {
        starField = text;
        SetStar();
    } else if (operation == "SetCurrentCake") {
        cakeField = text;
        SetCurrentCake();
    } else if (operation == "SetElements") {
        SetElements();
    } else if (operation == "SetTutorial") {
        if (text != "1" && text != "0") {
            error = "SetTutorial takes 1 or 0, not '" + text + "'";
            return false;
        }
        SetTutorial(text == "1");
    } else {
        error = "no panel operation '" + std::string(operation) + "'";
        return false;
    }
    return true;
}

}  // namespace cf::devtools
