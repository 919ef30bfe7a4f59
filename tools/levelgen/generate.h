#pragma once

#include <string>
#include <vector>

#include "draft.h"
#include "ingredients.h"
#include "rng.h"

namespace cf::levelgen {

// A generated level: size, colours and shape from the level's place in the difficulty curve, one
// to three goals built from the mechanics introduced so far (favouring the newest), and the
// ingredient goals the schedule gave it. `summary` says what was chosen, for the tool's log.
LevelDraft GenerateLevel(int number, const std::vector<IngredientGoal>& ingredients, Rng& rng,
                         std::string& summary);

}  // namespace cf::levelgen
