#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/level_data.h"
#include "canvas.h"
#include "ingredients.h"
#include "motifs.h"
#include "rng.h"

// Puts one mechanic on a generated board and says what goal it makes. Pieces go on free plain
// tiles, covers only under plain tiles (a counter and an ice cover would share one Level field),
// blockers never in row 0 or in an ingredient lane, and every row keeps two cells a chain can use.
namespace cf::levelgen {

// A cover motif grown until it reaches about `target` cells; layers 1..maxLayers for ice. The
// motifs are tried in the order given, general patterns after them; `used` names the one placed.
std::optional<board::LevelGoalData> PlaceCovers(Canvas& canvas, Rng& rng, board::SlotType slot,
                                                int target, int maxLayers,
                                                const std::vector<Motif>& motifs,
                                                std::string& used);
// Grass, chocolate cubes, waffles (layers 1..maxLayers) on a motif as above; spawners or honey
// vases spread apart.
std::optional<board::LevelGoalData> PlaceBlockers(Canvas& canvas, Rng& rng, board::BlockerType type,
                                                  int target, int maxLayers,
                                                  const std::vector<Motif>& motifs,
                                                  std::string& used);
// Baskets or time bombs of the level's colours, counters from `lo` to `hi`.
std::optional<board::LevelGoalData> PlaceCounters(Canvas& canvas, Rng& rng, board::TileType kind,
                                                  int count, int lo, int hi);
std::optional<board::LevelGoalData> PlaceButterflies(Canvas& canvas, Rng& rng, int onBoard,
                                                     int amount);
std::optional<board::LevelGoalData> PlacePlots(Canvas& canvas, Rng& rng, int count);
// Obstacles without a goal: stones only where nothing below them could starve of tiles (the
// bottom row or above holes), roots in the middle rows.
void PlaceStones(Canvas& canvas, Rng& rng, int count);
void PlaceRoots(Canvas& canvas, Rng& rng, int count);
// Keeps columns free of blockers so ingredients can fall all the way.
void OpenLanes(Canvas& canvas, Rng& rng);
// One or two of each ingredient near the top of a lane; the refill brings the rest.
void PlaceIngredients(Canvas& canvas, Rng& rng, const std::vector<IngredientGoal>& ingredients,
                      std::vector<board::LevelGoalData>& goals);

}  // namespace cf::levelgen
