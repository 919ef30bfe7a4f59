/*
 * Turns rows of text into a started board session that a test can drive with a synthetic pointer.
 * The constructor swaps in a fresh preferences store, seeds the random source, fills in the level
 * and starts it, throwing if the session refuses the level. The destructor drops the session and
 * puts the earlier store back.
 */
#include "systems/level_session.h"

#include <stdexcept>

#include "platform/input/pointer.h"
#include "platform/random/random.h"
#include "support/board_fixture.h"

namespace cf::test {

std::shared_ptr<const board::GameConfiguration> RulesConfiguration() {
    auto config = std::make_shared<board::GameConfiguration>();
    config->DefaultTileScore = 20;
    config->SuperTileScore = 30;
    config->EndGameBoosterScore = 100;
    config->NumTilesNeededForDiagonalBooster = 5;
    config->NumTilesNeededForRegularBooster = 6;
    config->NumTilesNeededForCrossBooster = 7;
    config->NumTilesNeededForXBooster = 8;
    config->NumTilesNeededForStarBooster = 10;
    config->NumExtraMoves = 5;
    config->DefaultZoomLevel = 1.0f;
    return config;
}

LevelSession::LevelSession(const std::vector<std::string>& rows, LevelSessionOptions options)
    : previousPrefs_(prefs::Install(std::make_unique<prefs::Preferences>())) {
    random::Seed(options.seed);
    level = std::make_shared<board::LevelData>(ParseLevel(rows, options.availableColors));
    // Clear of the levels that start tutorials.
    level->Number = 900;
    level->Moves = options.moves;
    level->Star1Score = 100;
    level->Star2Score = 200;
    level->Star3Score = 300;
    level->Goals = options.goals;
    systems::SessionOptions sessionOptions;
    sessionOptions.endMoveWhenSettled = options.endMoveWhenSettled;
    session = std::make_unique<systems::BoardSession>(RulesConfiguration(), sessionOptions);
    session->ProvideLevel(level);
    if (!session->StartLevel(level->Number)) {
        throw std::runtime_error("the test level cannot be played");
    }
}

LevelSession::~LevelSession() {
    // The session has to go while its own store is still installed. Left to member destruction, it
    // would outlive the swap below and could see the earlier store.
    session.reset();
    prefs::Install(std::move(previousPrefs_));
}

std::vector<std::string> LevelSession::Render() {
    return RenderBoard(session->World(), session->Scene(), session->Board());
}

void LevelSession::Swipe(const std::vector<std::pair<int, int>>& cells) {
    input::PointerState pointer;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const render::Vec2 at = session->CellScreenPoint(cells[i].first, cells[i].second);
        pointer.x = at.x;
        pointer.y = at.y;
        pointer.wentDown = i == 0;
        pointer.held = true;
        session->Frame(pointer);
    }
    // The release keeps the last cell's x and y, so the finger lifts where the drag ended. A swipe
    // of three cells therefore runs four frames; an empty one runs just this release frame.
    pointer.wentDown = false;
    pointer.held = false;
    pointer.wentUp = true;
    session->Frame(pointer);
}

}  // namespace cf::test
