#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/result_event_log.h"
#include "play/game_screen.h"
#include "play/headless_game.h"
#include "systems/board_session.h"

namespace cf::sim {

// A result event as {"event": "TileDestroyedEvent", "type": "Color1", "special": false,
// "position": 12}: the record's own fields in lower camel case, enumerations by name.
nlohmann::ordered_json EventJson(const board::ResultEvent& event);

// One cell: what piece lies there, its colour, blocker or collectible (null where they do not
// apply), its counter, boosters, marks and cover.
nlohmann::ordered_json CellJson(systems::BoardSession& session, int cell);
nlohmann::ordered_json CellJson(play::GameScreen& screen, int cell);

// The goals in display order: {"type": "CollectTiles", "remaining": 3, "color": "Color2"}, with
// the goal's colour, slot, blocker or collectible where it has one.
nlohmann::ordered_json GoalsJson(const systems::GoalsWidget& goals);

// The session's level, board, moves, score, goals, outcome and input flags, and `events` in
// order, as one line of JSON.
std::string DumpState(systems::BoardSession& session,
                      const std::vector<board::ResultEvent>& events);

// The same for the game screen's level.
std::string DumpState(play::GameScreen& screen, const std::vector<board::ResultEvent>& events);

// The same for the game screen's level, then
// the open popups (top first), every stored preference and the analytics events sent since the
// previous dump, as one line of JSON. Once the game screen has been left only the screen's name
// and the last three are shown.
std::string DumpState(play::HeadlessGame& game, const std::vector<board::ResultEvent>& events);
nlohmann::ordered_json GameStateJson(play::HeadlessGame& game,
                                     const std::vector<board::ResultEvent>& events);

// The open popups, top first: {"popups": ["WinPopup"]}.
std::string DumpPopups(play::HeadlessGame& game);

}  // namespace cf::sim
