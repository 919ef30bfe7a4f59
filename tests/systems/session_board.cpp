#include "systems/session_board.h"

#include <sstream>
#include <stdexcept>
#include <string_view>

#include "board/components.h"
#include "board/entity_binding.h"
#include "board/tile_pools.h"
#include "board/tile_view.h"
#include "platform/random/random.h"
#include "support/board_fixture.h"

namespace cf::test {
namespace {

// A letter's position is cast straight to BoosterType, so "*h" gives 0 and "*b" gives 7.
// Reordering the string changes which booster a mark places.
constexpr std::string_view kBoosterLetters = "hvlrcxsb";  // BoosterType 0 .. 7

// The index of a token is its column, so extra spaces used to align a drawing do not shift cells.
// An empty row yields no tokens.
std::vector<std::string> Tokens(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) {
        tokens.push_back(token);
    }
    return tokens;
}

}  // namespace

std::shared_ptr<const board::GameConfiguration> TestConfiguration(float defaultZoomLevel) {
    auto config = std::make_shared<board::GameConfiguration>();
    config->DefaultTileScore = 20;
    config->SuperTileScore = 30;
    config->EndGameBoosterScore = 100;
    config->DefaultZoomLevel = defaultZoomLevel;
    config->NumTilesNeededForDiagonalBooster = 5;
    config->NumTilesNeededForRegularBooster = 6;
    config->NumTilesNeededForCrossBooster = 7;
    config->NumTilesNeededForXBooster = 8;
    config->NumTilesNeededForStarBooster = 10;
    return config;
}

SessionBoard::SessionBoard(const std::vector<std::string>& rows, SessionBoardOptions options)
    : level(std::make_shared<board::LevelData>(ParseLevel(rows, options.availableColors))),
      session(services_.Services(), TestConfiguration(), options.session) {
    services_.Random().Seed(options.seed);
    level->Number = options.number;
    level->Goals = options.goals;
    // A level without goals would be won on its first settled board; this one nothing counts.
    if (level->Goals.empty()) {
        level->Goals.push_back({.Type = board::GoalType::CollectFood, .Amount = 1});
    }
    level->Moves = options.moves;
    // The score bar measures the score against these.
    level->Star1Score = 100;
    level->Star2Score = 200;
    level->Star3Score = 300;
    prefs::Preferences& store = services_.Prefs();
    store.SetInt(board::kNumAvailableColorsKey, static_cast<int>(level->AvailableColors.size()));
    for (std::size_t i = 0; i < level->AvailableColors.size(); ++i) {
        store.SetInt(board::AvailableColorKey(static_cast<int>(i)),
                     static_cast<int>(level->AvailableColors[i]));
    }
    for (const auto& [key, value] : options.prefs) {
        store.SetInt(key, value);
    }
    session.ProvideLevel(level);
    if (!session.StartLevel(level->Number)) {
        throw std::runtime_error("the test level cannot be built");
    }
    ApplyMarks(rows);
}

// Marks start at the first of * ~ ! and may be combined: in "R*h~" the scan begins at index 1,
// takes "*h" as booster 0, then adds the pending mark.
void SessionBoard::ApplyMarks(const std::vector<std::string>& rows) {
    ecs::World& world = session.World();
    scene::Scene& scene = session.Scene();
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        const std::vector<std::string> tokens = Tokens(rows[static_cast<std::size_t>(y)]);
        for (int x = 0; x < static_cast<int>(tokens.size()); ++x) {
            const std::string& token = tokens[static_cast<std::size_t>(x)];
            const auto marks = token.find_first_of("*~!");
            if (marks == std::string::npos) {
                continue;
            }
            const ecs::Entity entity = EntityAt(x, y);
            auto* tile = scene.GetComponent<board::Tile>(ObjectAt(x, y));
            for (std::size_t at = marks; at < token.size(); ++at) {
                if (token[at] == '~') {
                    world.Add(entity, board::PendingBoosterData{});
                } else if (token[at] == '!') {
                    world.Add(entity, board::UnmovableData{});
                } else if (token[at] == '*' && at + 1 < token.size() && tile != nullptr) {
                    // The increment consumes the booster letter, so the loop does not look at it
                    // again. The length check above guarantees that there is one.
                    const auto type =
                        static_cast<board::BoosterType>(kBoosterLetters.find(token[++at]));
                    tile->EnQueue(type);
                    // A booster is held both on the entity and on the scene tile, so both are
                    // updated together.
                    world.Add(entity, board::BoosterData{type});
                    tile->AddBooster(scene, type);
                }
            }
        }
    }
}

std::vector<std::string> SessionBoard::Render() {
    return RenderBoard(session.World(), session.Scene(), session.Board());
}

ecs::Entity SessionBoard::EntityAt(int x, int y) {
    return session.Board().TileEntities[static_cast<std::size_t>(session.Board().Index(x, y))];
}

scene::ObjectId SessionBoard::ObjectAt(int x, int y) {
    return session.Board().TileGos[static_cast<std::size_t>(session.Board().Index(x, y))];
}

// Only stores the position; the caller sets the button flags and runs the frame.
void SessionBoard::PointAt(int x, int y) {
    const render::Vec2 point = session.CellScreenPoint(x, y);
    pointer_.x = point.x;
    pointer_.y = point.y;
}

void SessionBoard::Press(int x, int y) {
    PointAt(x, y);
    pointer_.wentDown = true;
    pointer_.held = true;
    pointer_.wentUp = false;
    session.Frame(pointer_);
}

void SessionBoard::Drag(int x, int y) {
    PointAt(x, y);
    pointer_.wentDown = false;
    pointer_.held = true;
    pointer_.wentUp = false;
    session.Frame(pointer_);
}

void SessionBoard::Release() {
    pointer_.wentDown = false;
    pointer_.held = false;
    pointer_.wentUp = true;
    session.Frame(pointer_);
}

// The list must hold at least one cell. Three cells take four frames: one press, two drags and one
// release.
void SessionBoard::Swipe(const std::vector<std::pair<int, int>>& cells) {
    Press(cells.front().first, cells.front().second);
    for (std::size_t i = 1; i < cells.size(); ++i) {
        Drag(cells[i].first, cells[i].second);
    }
    Release();
}

}  // namespace cf::test
