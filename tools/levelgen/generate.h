#pragma once

#include <string>
#include <vector>

#include "draft.h"
#include "ingredients.h"
#include "rng.h"

namespace cf::levelgen {

// A generated level: size and colours from the level's place in the difficulty curve, an outline
// and layout from its chapter's motif family (picked by its place in the chapter, `variant` moving
// a redraw on to other combinations), one to three goals built from the mechanics introduced so
// far (favouring the newest, more of them in later chapters), and the ingredient goals the
// schedule gave it. `summary` says what was chosen, for the tool's log.
LevelDraft GenerateLevel(int number, const std::vector<IngredientGoal>& ingredients, Rng& rng,
                         int variant, std::string& summary);

}  // namespace cf::levelgen
