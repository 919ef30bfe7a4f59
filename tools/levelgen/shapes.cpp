/*
 * Turns a board into a shaped one by trying hole patterns at random until one leaves enough room.
 * Each table entry pairs a name with a test on cell coordinates; CutShape draws an entry and a
 * size, marks the matching cells in mirrored pairs and lets Acceptable judge the result. A
 * rejected try is undone from a copy of the draft taken at the start, so a board that no try suits
 * comes back as it was.
 */
#include "shapes.h"

#include <functional>
#include <vector>

namespace cf::levelgen {
namespace {

struct Shape {
    const char* name;
    // Marks holes on the left half (x ≤ mirror); the canvas mirrors them.
    std::function<bool(int x, int y, int w, int h, int size)> hole;
};

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"top corners", [](int x, int y, int, int, int s) { return x + y < s; }},
        {"bottom corners", [](int x, int y, int, int h, int s) { return x + (h - 1 - y) < s; }},
        {"four corners",
         [](int x, int y, int, int h, int s) { return x + y < s || x + (h - 1 - y) < s; }},
        {"octagon",
         [](int x, int y, int w, int h, int) {
             // Ignores the drawn size and scales with the width: w = 9 gives s = 3, which takes 3,
             // 2 and 1 cells from the three rows nearest each corner.
             const int s = (w + 1) / 3;
             return x + y < s || x + (h - 1 - y) < s;
         }},
        {"top notch", [](int x, int y, int w, int, int s) { return y < s && x >= (w - 1) / 2; }},
        {"bottom notch",
         [](int x, int y, int w, int h, int s) { return y >= h - s && x >= (w - 1) / 2; }},
        {"hollow middle",
         [](int x, int y, int w, int h, int) {
             const int cx = (w - 1) / 2;
             const int cy = (h - 1) / 2;
             // An even height has two middle rows: h = 8 opens rows 3 and 4, while h = 9 opens
             // only row 4.
             return x >= cx && (y == cy || (h % 2 == 0 && y == cy + 1));
         }},
        {"bitten sides", [](int x, int y, int, int h,
                            int s) { return x < (s > 1 ? 2 : 1) && y >= h / 2 - 1 && y <= h / 2; }},
        {"pillars", [](int x, int y, int w, int h,
                       int) { return x == (w >= 8 ? 2 : 1) && y >= h / 2 - 1 && y <= h / 2; }},
        {"hourglass",
         [](int x, int y, int, int h, int) {
             const int mid = h / 2;
             return (y == mid && x < 2) || ((y == mid - 1 || y == mid + 1) && x < 1);
         }},
        {"battlements", [](int x, int y, int, int, int) { return y == 0 && x % 2 == 0; }},
        {"step sides", [](int x, int y, int, int h,
                          int) { return (x == 0 && y < h / 3) || (x == 0 && y >= h - 1); }},
    };
    return shapes;
}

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

const char* CutShape(Canvas& canvas, Rng& rng, double keep) {
    const auto& shapes = Shapes();
    const LevelDraft before = canvas.Draft();
    for (int attempt = 0; attempt < 12; ++attempt) {
        const Shape& shape = shapes[rng.Below(static_cast<int>(shapes.size()))];
        const int size = rng.Between(1, 2);
        for (int y = 0; y < canvas.Height(); ++y) {
            for (int x = 0; x <= canvas.Mirror(x); ++x) {
                if (shape.hole(x, y, canvas.Width(), canvas.Height(), size)) {
                    canvas.SetHolePair(x, y);
                }
            }
        }
        if (Acceptable(canvas, keep)) {
            return shape.name;
        }
        // Without this, holes from rejected tries would pile up and the next shape would be judged
        // on top of them.
        canvas.Draft() = before;
    }
    return "full";
}

}  // namespace cf::levelgen
