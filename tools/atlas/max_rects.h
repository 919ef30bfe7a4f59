#pragma once

#include <optional>
#include <vector>

// Rectangle packing for texture atlases (maximal free rectangles, best short side fit).
namespace cf::atlas {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

struct Size {
    int w = 0;
    int h = 0;
};

// One fixed-size bin. Placements never overlap and never leave the bin.
class MaxRectsBin {
public:
    MaxRectsBin(int width, int height);

    // Places a w x h rectangle, or returns nothing when no free space can hold it.
    std::optional<Rect> Insert(int w, int h);

private:
    void Split(const Rect& used);
    void Prune();

    std::vector<Rect> free_;
};

struct Packing {
    int width = 0;
    int height = 0;
    std::vector<Rect> rects;  // same order as the sizes given
};

// A single size gets a bin of exactly its size. Otherwise packs every size into the smallest
// power-of-two bin (by area, then squarest) whose sides are at most maxSide, and the result is
// cut to the extent the placed rectangles cover. Larger sizes are placed first so the result does
// not depend on input order beyond ties. Returns nothing when they do not fit even at maxSide x
// maxSide.
std::optional<Packing> PackSmallest(const std::vector<Size>& sizes, int maxSide);

}  // namespace cf::atlas
