#include "app/sim/state_dump.h"

#include <string_view>
#include <type_traits>
#include <variant>

#include "app/sim/database_dump.h"
#include "board/components.h"
#include "board/entity_binding.h"
#include "board/enums.h"
#include "board/piece_views.h"
#include "board/tile_view.h"
#include "online/analytics_event.h"
#include "online/memory_analytics_transport.h"
#include "platform/prefs/preferences.h"
#include "systems/board_session.h"
#include "systems/hud/goals_widget.h"
#include "systems/level_creation_system.h"
#include "systems/player_input_system.h"
#include "systems/powerup_resolution_system.h"
#include "systems/update_remaining_moves_ui_system.h"

namespace cf::sim {
namespace {

using Json = nlohmann::ordered_json;

template <board::NamedEnum E>
Json Name(E value) {
    return std::string(board::EnumName(value));
}

// Made for the result of TryGet: a missing component becomes JSON null, so the key is still
// written and each cell has the same set of keys.
template <class T>
Json NameOr(const T* data) {
    return data == nullptr ? Json(nullptr) : Name(data->Type);
}

// The choice is made at compile time. The assertion in the last branch makes a new kind of result
// event fail to compile until it is given a name here, instead of passing as a time bomb.
template <class E>
constexpr std::string_view EventName() {
    if constexpr (std::is_same_v<E, board::TileDestroyedEvent>) {
        return "TileDestroyedEvent";
    } else if constexpr (std::is_same_v<E, board::BlockerDestroyedEvent>) {
        return "BlockerDestroyedEvent";
    } else if constexpr (std::is_same_v<E, board::SlotDestroyedEvent>) {
        return "SlotDestroyedEvent";
    } else if constexpr (std::is_same_v<E, board::CollectibleCollectedEvent>) {
        return "CollectibleCollectedEvent";
    } else if constexpr (std::is_same_v<E, board::ButterflyDestroyedEvent>) {
        return "ButterflyDestroyedEvent";
    } else if constexpr (std::is_same_v<E, board::BasketDestroyEvent>) {
        return "BasketDestroyEvent";
    } else {
        static_assert(std::is_same_v<E, board::TimeBombDestroyEvent>);
        return "TimeBombDestroyEvent";
    }
}

// The first match wins, so the order matters: an entity with both TimeBombData and TileData is
// reported as "timebomb", not "tile". A basket is a tile that also has a TileLevel. Null and dead
// entities are sorted out before any component is looked up.
std::string_view PieceKind(const ecs::World& world, ecs::Entity entity) {
    if (entity.IsNull() || !world.IsAlive(entity)) {
        return "empty";
    }
    if (world.Has<board::HoleSlotData>(entity)) {
        return "hole";
    }
    if (world.Has<board::ButterflyData>(entity)) {
        return "butterfly";
    }
    if (world.Has<board::TimeBombData>(entity)) {
        return "timebomb";
    }
    if (world.Has<board::TileData>(entity)) {
        return world.Has<board::TileLevel>(entity) ? "basket" : "tile";
    }
    if (world.Has<board::BlockerData>(entity)) {
        return "blocker";
    }
    if (world.Has<board::CollectibleData>(entity)) {
        return "collectible";
    }
    return "empty";
}

// What the game around the board shows: popups, stored preferences, analytics since last time.
void AddGameJson(Json& json, play::HeadlessGame& game) {
    json["popups"] = game.OpenPopups();
    // Appended, not looked up: the keys come sorted and unique, and a keyed insert into an ordered
    // object searches it whole each time (minutes for a few hundred thousand keys).
    Json stored = Json::object();
    auto& members = stored.get_ref<Json::object_t&>();
    const std::vector<prefs::Entry> entries = game.Services().prefs.Keys();
    members.reserve(entries.size());
    for (const prefs::Entry& entry : entries) {
        std::visit([&](const auto& value) { members.emplace_back(entry.key, Json(value)); },
                   entry.value);
    }
    json["prefs"] = std::move(stored);
    Json sent = Json::array();
    for (const online::AnalyticsEvent& event : game.Analytics().TakeSent()) {
        Json item;
        item["event"] = event.name;
        Json params = Json::object();
        for (const auto& [key, value] : event.params) {
            params[key] = value;
        }
        item["params"] = std::move(params);
        sent.push_back(std::move(item));
    }
    json["analytics"] = std::move(sent);
    if (persistence::SQLService* sql = game.Database(); sql != nullptr && sql->HasDataService()) {
        json["db"] = DatabaseJson(*sql);
    }
}

}  // namespace

// Visits the variant with one generic lambda, so every kind of record must have a Type with a name
// and a Position. E is the bare record type, without const and reference, as EventName needs it
// for its comparisons.
Json EventJson(const board::ResultEvent& event) {
    return std::visit(
        [](const auto& record) {
            using E = std::decay_t<decltype(record)>;
            Json json;
            json["event"] = std::string(EventName<E>());
            json["type"] = Name(record.Type);
            // With if constexpr the branch is dropped for the other records, which therefore need
            // no Special member.
            if constexpr (std::is_same_v<E, board::TileDestroyedEvent>) {
                json["special"] = record.Special;
            }
            json["position"] = record.Position;
            return json;
        },
        event);
}

Json GoalsJson(const systems::GoalsWidget& goals) {
    Json list = Json::array();
    for (const systems::GoalWidget* widget : goals.GetGoalWidgets()) {
        const board::LevelGoalData& data = widget->GetGoalData();
        Json goal;
        goal["type"] = Name(data.Type);
        // The amount comes from the widget's goal object, while the type and most details come
        // from the goal data.
        goal["remaining"] = widget->GetLevelGoal().Amount();
        switch (data.Type) {
            case board::GoalType::CollectTiles:
                goal["color"] = Name(data.ColorTileType);
                break;
            case board::GoalType::CollectRandomTiles:
                // For a random goal the colour is the one the widget has resolved, not the
                // ColorTileType of the goal data.
                goal["color"] = Name(widget->ResolvedColor());
                break;
            case board::GoalType::CollectSlots:
                goal["slot"] = Name(data.SlotType);
                break;
            case board::GoalType::CollectBlockers:
                goal["blocker"] = Name(data.BlockerType);
                break;
            case board::GoalType::CollectCollectibles:
                goal["collectible"] = Name(data.CollectibleType);
                break;
            default:
                break;
        }
        list.push_back(std::move(goal));
    }
    return list;
}

// Combines two sources: components of the cell's entity in the world, and view components of the
// matching scene objects. The cell must be within 0 to CellCount() - 1, as BoardStateJson passes
// it; no check is made here.
template <class Session>
Json CellJsonOf(Session& session, int cell) {
    const ecs::World& world = session.World();
    const scene::Scene& scene = session.Scene();
    const board::BoardArrays& board = session.Board();
    const auto index = static_cast<std::size_t>(cell);
    const ecs::Entity entity = board.TileEntities[index];

    Json json;
    json["x"] = board.X(cell);
    json["y"] = board.Y(cell);
    json["piece"] = std::string(PieceKind(world, entity));
    json["color"] = NameOr(world.TryGet<board::TileData>(entity));
    json["blocker"] = NameOr(world.TryGet<board::BlockerData>(entity));
    json["collectible"] = NameOr(world.TryGet<board::CollectibleData>(entity));
    // Null means that there is no counter, which keeps it distinct from a counter standing at 0.
    const auto* level = world.TryGet<board::TileLevel>(entity);
    json["level"] = level == nullptr ? Json(nullptr) : Json(level->level);

    // The stack the tile shows, oldest first; a booster given without stacking (a finished time
    // bomb, an awarded one) is its BoosterData alone.
    Json boosters = Json::array();
    const auto* tile = scene.GetComponent<board::Tile>(board::ObjectOf(world, entity));
    // An empty list on the tile also falls through to BoosterData. Either way the result is an
    // array: two stacked boosters give two names, a lone BoosterData gives one, and neither gives
    // an empty array.
    if (tile != nullptr && !tile->GetBoosterList().empty()) {
        for (const board::BoosterType type : tile->GetBoosterList()) {
            boosters.push_back(Name(type));
        }
    } else if (const auto* booster = world.TryGet<board::BoosterData>(entity)) {
        boosters.push_back(Name(booster->Type));
    }
    json["boosters"] = std::move(boosters);
    json["pending"] = world.Has<board::PendingBoosterData>(entity);
    json["unmovable"] = world.Has<board::UnmovableData>(entity);

    const scene::ObjectId cover = board.Slots[index];
    const auto* slot = scene.GetComponent<board::Slot>(cover);
    // Unlike the piece fields, these are never null: a cover without a Slot component reads as
    // Normal, and one without Ice has level 0.
    json["slot"] = Name(slot == nullptr ? board::SlotType::Normal : slot->Type);
    const auto* ice = scene.GetComponent<board::Ice>(cover);
    json["slotLevel"] = ice == nullptr ? 0 : ice->GetLevel();
    return json;
}

template <class Session>
Json BoardStateJson(Session& session, const std::vector<board::ResultEvent>& events) {
    const board::BoardArrays& board = session.Board();
    const systems::PlayerInputSystem& input = session.Input();
    const auto level = session.Level();

    Json json;
    json["level"] = level ? level->Number : 0;
    json["width"] = board.Width;
    json["height"] = board.Height;
    json["moves"] = session.Moves().NumRemainingMoves();
    json["flags"] = {
        {"inputLocked", input.Flags().IsInputLocked()},
        {"isBoosterExploding", input.Flags().IsBoosterExploding()},
        {"isBoosterChainResolving", input.Flags().IsBoosterChainResolving()},
        {"isCollectibleFalling", input.Flags().IsCollectibleFalling()},
        {"isButterflyMoving", input.Flags().IsButterflyMoving()},
        {"isButterflyTopMoving", input.Flags().IsButterflyTopMoving()},
    };
    json["score"] = session.GetGameState().Score;
    json["goals"] = GoalsJson(session.Goals());
    json["state"] = std::string(systems::PlayStateName(session.Outcome()));
    const systems::PowerupResolutionSystem* armed = session.ArmedPowerup();
    json["powerup"] = armed == nullptr ? Json(nullptr) : Name(armed->Powerup());
    Json cells = Json::array();
    for (int cell = 0; cell < board.CellCount(); ++cell) {
        cells.push_back(CellJsonOf(session, cell));
    }
    json["cells"] = std::move(cells);
    Json list = Json::array();
    for (const board::ResultEvent& event : events) {
        list.push_back(EventJson(event));
    }
    json["events"] = std::move(list);
    return json;
}

// The plain overloads let the templates stay in this source file, which instantiates them for both
// types.
Json CellJson(systems::BoardSession& session, int cell) {
    return CellJsonOf(session, cell);
}

Json CellJson(play::GameScreen& screen, int cell) {
    return CellJsonOf(screen, cell);
}

std::string DumpState(systems::BoardSession& session,
                      const std::vector<board::ResultEvent>& events) {
    return BoardStateJson(session, events).dump();
}

std::string DumpState(play::GameScreen& screen, const std::vector<board::ResultEvent>& events) {
    return BoardStateJson(screen, events).dump();
}

Json GameStateJson(play::HeadlessGame& game, const std::vector<board::ResultEvent>& events) {
    Json json;
    if (play::GameScreen* screen = game.Screen()) {
        json = BoardStateJson(*screen, events);
        // The cells the idle hint pulses, in drawing order; empty while it waits.
        json["hint"] = screen->HintCells();
    } else {
        json["screen"] = game.CurrentScreenName();
    }
    AddGameJson(json, game);
    return json;
}

std::string DumpState(play::HeadlessGame& game, const std::vector<board::ResultEvent>& events) {
    return GameStateJson(game, events).dump();
}

// Does not touch the analytics events, so printing the popups between two dumps takes nothing away
// from the next one.
std::string DumpPopups(play::HeadlessGame& game) {
    Json json;
    json["popups"] = game.OpenPopups();
    return json.dump();
}

}  // namespace cf::sim
