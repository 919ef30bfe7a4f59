#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/game_configuration.h"
#include "persistence/sql_service.h"
#include "persistence/version_update.h"
#include "platform/prefs/preferences.h"

namespace cf::devtools {

// What the panel changes and how the rest of the game hears of it.
struct DebuggerToolServices {
    prefs::Preferences& prefs;
    // The player's database; null when none is open (the ingredient and clearing steps then only
    // touch the preferences).
    persistence::SQLService* sql = nullptr;
    const board::GameConfiguration& gameConfig;
    persistence::IngredientGoalsOf goalsOf;
    // After any change to stored progress, with the operation's name, so the screens read again
    // what they show.
    std::function<void(std::string_view operation)> onProgressChanged;
};

// The testers' panel: its fields hold what was typed, its operations store it. A field that is
// not digits only stores nothing.
class DebuggerTool {
public:
    static constexpr int kMaxCake = 20;
    // The level every village building has in the shipped database (assets/db/seed.sql).
    static constexpr int kShippedBuildingLevel = 1;

    explicit DebuggerTool(DebuggerToolServices services);

    std::string levelField;
    std::string coinField;
    std::string starField;
    std::string cakeField;
    bool tutorialToggle = false;

    // Panel start: the toggle follows the stored "debug_toggle".
    void Start();

    void DeleteAllPreferences();
    void ResetLives();
    void SetLevel();
    void SetCoin();
    void SetStar();
    void SetCurrentCake();
    void SetElements();
    void SetTutorial(bool on);

    // The operations by name, `text` standing for the field's contents ("1"/"0" for the
    // toggle), for scripted runs. False, with the reason in `error`, for an unknown name.
    static const std::vector<std::string_view>& OperationNames();
    bool Run(std::string_view operation, const std::string& text, std::string& error);

private:
    // Digits only and within an int32; anything else is nothing.
    static std::optional<std::int32_t> WholeNumber(const std::string& text);
    void RebuildProgress();
    void Changed(std::string_view operation);

    DebuggerToolServices services_;
};

}  // namespace cf::devtools
