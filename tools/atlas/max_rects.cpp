#include "atlas/max_rects.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <numeric>

namespace cf::atlas {
namespace {

bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Strict comparisons, so rectangles that only share an edge do not intersect and placements may
// touch.
bool Intersects(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

MaxRectsBin::MaxRectsBin(int width, int height) {
    free_.push_back({0, 0, width, height});
}

std::optional<Rect> MaxRectsBin::Insert(int w, int h) {
    std::optional<Rect> best;
    int bestShort = INT_MAX;
    int bestLong = INT_MAX;
    for (const Rect& f : free_) {
        if (f.w < w || f.h < h) {
            continue;
        }
        const int dw = f.w - w;
        const int dh = f.h - h;
        const int shortSide = std::min(dw, dh);
        const int longSide = std::max(dw, dh);
        // For a 4 x 4 piece, a 10 x 8 space leaves 6 and 4, and a 5 x 20 one leaves 1 and 16; the
        // second wins because 1 < 4. On a full tie the earlier entry stays.
        if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
            best = Rect{f.x, f.y, w, h};
            bestShort = shortSide;
            bestLong = longSide;
        }
    }
    if (best) {
        Split(*best);
        Prune();
    }
    return best;
}

// Each free rectangle that meets `used` becomes up to four strips running its full width or
// height. Placing 10 x 6 at the origin of a 16 x 16 bin leaves {10, 0, 6, 16} and {0, 6, 16, 10},
// which share a corner. Because of such overlaps the whole list is checked, not just the chosen
// rectangle.
void MaxRectsBin::Split(const Rect& used) {
    std::vector<Rect> next;
    next.reserve(free_.size() + 4);
    for (const Rect& f : free_) {
        if (!Intersects(f, used)) {
            next.push_back(f);
            continue;
        }
        if (used.x > f.x) {
            next.push_back({f.x, f.y, used.x - f.x, f.h});
        }
        if (used.x + used.w < f.x + f.w) {
            next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
        }
        if (used.y > f.y) {
            next.push_back({f.x, f.y, f.w, used.y - f.y});
        }
        if (used.y + used.h < f.y + f.h) {
            next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
    }
    free_ = std::move(next);
}

void MaxRectsBin::Prune() {
    std::vector<bool> dropped(free_.size(), false);
    for (std::size_t i = 0; i < free_.size(); ++i) {
        for (std::size_t j = 0; j < free_.size() && !dropped[i]; ++j) {
            // Skipping a dropped j loses nothing, since what contains j also contains all that j
            // does. It also ensures that one of several equal rectangles survives.
            if (i == j || dropped[j]) {
                continue;
            }
            // Of two equal rectangles keep the first.
            if (Contains(free_[j], free_[i])) {
                dropped[i] = true;
            }
        }
    }
    std::vector<Rect> kept;
    for (std::size_t i = 0; i < free_.size(); ++i) {
        if (!dropped[i]) {
            kept.push_back(free_[i]);
        }
    }
    free_ = std::move(kept);
}

std::optional<Packing> PackSmallest(const std::vector<Size>& sizes, int maxSide) {
    // A lone image (a backdrop) gets a texture of its own size: rounding 1284 x 1924 up to
    // 2048 x 2048 would waste 10 MB of texture memory per backdrop.
    if (sizes.size() == 1) {
        if (sizes[0].w > maxSide || sizes[0].h > maxSide) {
            return std::nullopt;
        }
        return Packing{sizes[0].w, sizes[0].h, {Rect{0, 0, sizes[0].w, sizes[0].h}}};
    }
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int sideA = std::max(sizes[a].w, sizes[a].h);
        const int sideB = std::max(sizes[b].w, sizes[b].h);
        if (sideA != sideB) {
            return sideA > sideB;
        }
        return sizes[a].w * sizes[a].h > sizes[b].w * sizes[b].h;
    });

    long long area = 0;
    for (const Size& s : sizes) {
        area += static_cast<long long>(s.w) * s.h;
    }

    std::vector<Size> bins;
    for (int w = 16; w <= maxSide; w *= 2) {
        for (int h = 16; h <= maxSide; h *= 2) {
            if (static_cast<long long>(w) * h >= area) {
                bins.push_back({w, h});
            }
        }
    }
    std::stable_sort(bins.begin(), bins.end(), [](const Size& a, const Size& b) {
        const long long areaA = static_cast<long long>(a.w) * a.h;
        const long long areaB = static_cast<long long>(b.w) * b.h;
        if (areaA != areaB) {
            return areaA < areaB;
        }
        return std::abs(a.w - a.h) < std::abs(b.w - b.h);
    });

    for (const Size& bin : bins) {
        MaxRectsBin packer(bin.w, bin.h);
        Packing packing{bin.w, bin.h, std::vector<Rect>(sizes.size())};
        bool fits = true;
        for (std::size_t i : order) {
            std::optional<Rect> placed = packer.Insert(sizes[i].w, sizes[i].h);
            if (!placed) {
                fits = false;
                break;
            }
            packing.rects[i] = *placed;
        }
        if (fits) {
            // The bin is a power of two only to bound the search: the sheet is cut to what the
            // sprites cover, so a 1044 px wide title does not bring a 2048 px wide texture.
            packing.width = 0;
            packing.height = 0;
            for (const Rect& rect : packing.rects) {
                packing.width = std::max(packing.width, rect.x + rect.w);
                packing.height = std::max(packing.height, rect.y + rect.h);
            }
            return packing;
        }
    }
    return std::nullopt;
}

}  // namespace cf::atlas
