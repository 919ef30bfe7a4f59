#include "play/play_fixture.h"

#include <stdexcept>

#include "board/game_configuration.h"
#include "online/analytics_event.h"
#include "online/memory_analytics_transport.h"
#include "platform/random/random.h"
#include "support/board_fixture.h"
#include "ui/base_screen.h"

namespace cf::test {

// Sets only the type and amount; a caller that needs a certain colour or collectible adds it to
// the result, as the constructor does for the red goal.
board::LevelGoalData Goal(board::GoalType type, int amount) {
    board::LevelGoalData goal;
    goal.Type = type;
    goal.Amount = amount;
    return goal;
}

PlayFixture::PlayFixture(PlayLevel spec, PlayOptions options) {
    for (const auto& [key, value] : options.prefs) {
        store_.SetInt(key, value);
    }
    level = std::make_shared<board::LevelData>(ParseLevel(spec.rows));
    level->Number = spec.number;
    level->Moves = spec.moves;
    level->Star1Score = spec.star1;
    level->Star2Score = spec.star2;
    level->Star3Score = spec.star3;
    level->RewardCoins = spec.rewardCoins;
    level->EndGameAward = spec.endGameAward;
    level->IsHammerAvailable = spec.hammer;
    level->IsRollingPinAvailable = spec.rollingPin;
    level->IsMagicWandAvailable = spec.magicWand;
    if (spec.redGoal > 0) {
        board::LevelGoalData red = Goal(board::GoalType::CollectTiles, spec.redGoal);
        red.ColorTileType = board::ColorTileType::Color1;
        level->Goals.push_back(red);
    }
    for (const board::LevelGoalData& goal : spec.extraGoals) {
        level->Goals.push_back(goal);
    }

    play::HeadlessGameOptions gameOptions;
    const std::string config = std::string(CRUMBFOLD_TEST_DATA) + "/rules/GameConfiguration.json";
    gameOptions.config = std::make_shared<const board::GameConfiguration>(
        board::ReadGameConfigurationFile(config, config));
    gameOptions.levelNumber = spec.number;
    gameOptions.ads = options.ads;
    gameOptions.screen = options.screen;
    gameOptions.database = options.database;
    gameOptions.seed = options.seed;
    gameOptions.prefs = &store_;
    game = std::make_unique<play::HeadlessGame>(gameOptions);
    game->ProvideLevel(level);
}

PlayFixture::~PlayFixture() {
    game.reset();
}

bool PlayFixture::Start() {
    return game->StartLevel();
}

// Looks the screen up on each call, because leaving and starting again may replace it. The
// exception gives a clear message where a null pointer would crash.
play::GameScreen& PlayFixture::Screen() {
    play::GameScreen* screen = game->Screen();
    if (screen == nullptr) {
        throw std::logic_error("the game screen is not the current screen");
    }
    return *screen;
}

// A path of three cells takes four frames: the press on the first, one held frame on each of the
// other two, and a release at the last position. Without `settle`, the caller sees the game right
// after the release.
void PlayFixture::Swipe(const std::vector<std::pair<int, int>>& cells, bool settle) {
    input::PointerState pointer;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const render::Vec2 at = Screen().CellScreenPoint(cells[i].first, cells[i].second);
        pointer.x = at.x;
        pointer.y = at.y;
        pointer.wentDown = i == 0;
        pointer.held = true;
        pointer.wentUp = false;
        game->Frame(pointer);
    }
    pointer.held = false;
    pointer.wentUp = true;
    game->Frame(pointer);
    if (settle) {
        Settle();
    }
}

// `maxSeconds` bounds the wait, so a game that never goes idle cannot hang the test.
void PlayFixture::Settle(double maxSeconds) {
    game->RunUntilIdle(maxSeconds);
}

void PlayFixture::Press(std::string_view popup, std::string_view button) {
    scene::ObjectId target;
    if (popup == "GameScreen") {
        target = Screen().FindButton(button);
    } else {
        const scene::ObjectId root = game->FindOpenPopup(popup);
        if (!root.IsNull()) {
            for (const scene::ObjectId id :
                 game->Engine().scene.FindObjectsOfType<ui::RectTransform>()) {
                // Several open popups can have buttons with the same name, so the match must also
                // lie beneath this popup's root. The first match wins.
                if (game->Engine().scene.Name(id) == button &&
                    game->Engine().scene.IsDescendantOf(id, root)) {
                    target = id;
                    break;
                }
            }
        }
    }
    // Reached both when the popup is not open and when it lacks the button, so a wrong name stops
    // the test instead of pressing nothing.
    if (target.IsNull()) {
        throw std::logic_error("no button " + std::string(button) + " on " + std::string(popup));
    }
    game->Click(target);
}

// Taking the events also empties the list, so a second call returns only what was sent in between.
// Parameters follow the name in the order the event holds them.
std::vector<std::string> PlayFixture::TakeAnalytics() {
    std::vector<std::string> lines;
    for (const online::AnalyticsEvent& event : game->Analytics().TakeSent()) {
        std::string line = event.name;
        for (const auto& [key, value] : event.params) {
            line += " " + key + "=" + value;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace cf::test
