#pragma once

#include "canvas.h"
#include "rng.h"

namespace cf::levelgen {

// Cuts holes into a full board: corners, notches, a hollow middle, bitten sides, pillars and the
// like, mirror-symmetric. Keeps at least `keep` of the cells and three cells in every column.
// Returns the name of the shape for the tool's report.
const char* CutShape(Canvas& canvas, Rng& rng, double keep);

}  // namespace cf::levelgen
