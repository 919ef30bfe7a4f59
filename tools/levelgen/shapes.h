#pragma once

#include "canvas.h"
#include "motifs.h"
#include "rng.h"

namespace cf::levelgen {

// Cuts the outline's holes into a full board (mirror-symmetric), at one of its two sizes, as long
// as the board keeps `keep` of its cells, three cells in every column and two in every row.
// False, with the board left full, when neither size does.
bool CutOutline(Canvas& canvas, const Motif& outline, Rng& rng, double keep);

}  // namespace cf::levelgen
