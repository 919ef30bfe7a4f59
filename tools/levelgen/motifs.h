#pragma once

#include <functional>
#include <vector>

#include "canvas.h"

// The looks a generated level is built from. Each chapter of 20 levels has a family of its own:
// board outlines (which cells are holes) and layouts (where the chapter's obstacles go), all
// mirror-symmetric about the middle column. A level picks one of each on purpose, by its place in
// the chapter, so neighbouring levels never share a look.
namespace cf::levelgen {

// Marks a cell; k grows the mark (thicker, larger) for layouts and picks a size for outlines.
using CellMark = std::function<bool(const Canvas&, int x, int y, int k)>;

struct Motif {
    const char* name;
    CellMark marks;
};

struct MotifFamily {
    const char* name;
    std::vector<Motif> outlines;
    // The chapter's main obstacles go on the first layout a level picks, the second goal's on
    // another of the family.
    std::vector<Motif> layouts;
};

inline constexpr int kChapterSize = 20;

// The family of the chapter holding `number`.
const MotifFamily& FamilyOf(int number);
int FamilyCount();

}  // namespace cf::levelgen
