#include "shapes.h"

namespace cf::levelgen {
namespace {

// The total alone is not enough: a cut can keep most cells and still starve one line, so columns
// need three playable cells and rows two.
bool Acceptable(const Canvas& canvas, double keep) {
    if (canvas.Playable() < keep * canvas.Width() * canvas.Height()) {
        return false;
    }
    for (int x = 0; x < canvas.Width(); ++x) {
        if (canvas.PlayableInColumn(x) < 3) {
            return false;
        }
    }
    for (int y = 0; y < canvas.Height(); ++y) {
        if (canvas.PlayableInRow(y) < 2) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool CutOutline(Canvas& canvas, const Motif& outline, Rng& rng, double keep) {
    const LevelDraft before = canvas.Draft();
    const int first = rng.Between(1, 2);
    for (const int size : {first, 3 - first}) {
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x <= canvas.Mirror(x); ++x) {
                if (outline.marks(canvas, x, y, size)) {
                    canvas.SetHolePair(x, y);
                }
            }
        }
        if (Acceptable(canvas, keep)) {
            return true;
        }
        canvas.Draft() = before;
    }
    return false;
}

}  // namespace cf::levelgen
