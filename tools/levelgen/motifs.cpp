#include "motifs.h"

#include <algorithm>
#include <cmath>

namespace cf::levelgen {
namespace {

// Distances from the middle: dx across (0 on the middle column, 0.5 beside it on an even board),
// dy down from the middle row, edge to the nearest side.
struct Place {
    double dx;
    double dy;
    double cx;
    double cy;
    int edge;
    int w;
    int h;
};

Place At(const Canvas& c, int x, int y) {
    const double cx = (c.Width() - 1) / 2.0;
    const double cy = (c.Height() - 1) / 2.0;
    const int edge = std::min({x, y, c.Width() - 1 - x, c.Height() - 1 - y});
    return {std::abs(x - cx), y - cy, cx, cy, edge, c.Width(), c.Height()};
}

using PlaceMark = bool (*)(const Place& p, int x, int y, int k);

Motif M(const char* name, PlaceMark mark) {
    return {name,
            [mark](const Canvas& c, int x, int y, int k) { return mark(At(c, x, y), x, y, k); }};
}

// The classic heart curve, (x² + y² − 1)³ ≤ x² y³, scaled to `size` cells across each lobe.
bool InHeart(double dx, double dy, double size) {
    const double hx = dx / size;
    const double hy = -(dy + 0.3) / size;
    const double a = hx * hx + hy * hy - 1;
    return a * a * a <= hx * hx * hy * hy * hy;
}

// Distance of a cell from the centre of the left or right half, whichever is nearer.
double FromHalfCentre(const Place& p) {
    return std::abs(p.dx - (p.cx + 1) / 2);
}

MotifFamily Shapes() {
    return {
        "shapes",
        {
            M("heart",
              [](const Place& p, int, int y, int) {
                  const int fromBottom = p.h - 1 - y;
                  return (y == 0 && (p.dx < 1 || p.dx >= p.cx)) || p.dx > fromBottom + 1;
              }),
            M("diamond",
              [](const Place& p, int, int, int k) {
                  return p.dx + std::abs(p.dy) > std::max(p.cx, p.cy) + 3 - k;
              }),
            M("house", [](const Place& p, int, int y, int) { return p.dx > y + 1.5; }),
            M("goblet", [](const Place& p, int, int y,
                           int) { return y >= p.h - 3 && y < p.h - 1 && p.dx > 1; }),
            M("egg",
              [](const Place& p, int, int, int) {
                  const double ex = p.dx / (p.cx + 0.7);
                  const double ey = p.dy / (p.cy + 0.7);
                  return ex * ex + ey * ey > 1;
              }),
            M("bow", [](const Place& p, int, int y,
                        int k) { return p.dx < 1 && (y < k || y >= p.h - k); }),
        },
        {
            M("heart",
              [](const Place& p, int, int, int k) { return InHeart(p.dx, p.dy, 1.2 + 0.5 * k); }),
            M("centre block",
              [](const Place& p, int, int, int k) {
                  return p.dx <= 0.5 * k && std::abs(p.dy) <= 0.5 * k + 0.5;
              }),
            M("diamond",
              [](const Place& p, int, int, int k) { return p.dx + std::abs(p.dy) <= k; }),
            M("floor", [](const Place& p, int, int y, int k) { return y >= p.h - (k + 1) / 2; }),
            M("four corners",
              [](const Place& p, int, int, int k) {
                  return p.dx >= p.cx - 0.5 * k && std::abs(p.dy) >= p.cy - 0.5 * k;
              }),
        }};
}

MotifFamily Frames() {
    return {
        "frames",
        {
            M("bevelled corners",
              [](const Place& p, int, int, int) { return p.dx >= p.cx && std::abs(p.dy) >= p.cy; }),
            M("rounded corners", [](const Place& p, int, int,
                                    int) { return p.dx + std::abs(p.dy) > p.cx + p.cy - 1; }),
            M("notched sides",
              [](const Place& p, int, int, int) { return p.dx >= p.cx && std::abs(p.dy) < 1; }),
            M("window",
              [](const Place& p, int, int, int) { return p.dx < 1 && std::abs(p.dy) < 1; }),
            M("cut corners", [](const Place& p, int, int,
                                int k) { return p.dx > p.cx - k && std::abs(p.dy) > p.cy - k; }),
        },
        {
            M("inner frame",
              [](const Place& p, int, int, int k) { return p.edge >= 1 && p.edge <= (k + 2) / 3; }),
            M("gated frame",
              [](const Place& p, int, int, int k) {
                  return p.edge >= 1 && p.edge <= (k + 2) / 3 && p.dx >= 1 && std::abs(p.dy) >= 1;
              }),
            M("box round the middle",
              [](const Place& p, int, int, int k) {
                  const double r = std::max(p.dx, std::abs(p.dy));
                  return r <= 1 + k / 4.0 && r > k / 4.0;
              }),
            M("corner brackets",
              [](const Place& p, int, int, int k) {
                  const bool side = p.dx >= p.cx - 1 && p.dx < p.cx;
                  const bool lid = std::abs(p.dy) >= p.cy - 1 && std::abs(p.dy) < p.cy;
                  return (side && std::abs(p.dy) >= p.cy - 1 - k / 2.0 && std::abs(p.dy) < p.cy) ||
                         (lid && p.dx >= p.cx - 1 - k / 2.0 && p.dx < p.cx);
              }),
            M("outer frame", [](const Place& p, int, int, int k) { return p.edge < (k + 3) / 4; }),
        }};
}

MotifFamily Columns() {
    return {
        "columns",
        {
            M("comb", [](const Place& p, int x, int y,
                         int k) { return y < k && x % 2 == 1 && p.dx > 0.5; }),
            M("pillars",
              [](const Place& p, int, int, int k) {
                  return std::abs(p.dx - (p.cx - 2)) < 0.5 && std::abs(p.dy) <= k;
              }),
            M("towers", [](const Place& p, int x, int y,
                           int k) { return y >= p.h - k && x % 2 == 1 && p.dx > 0.5; }),
            M("colonnade",
              [](const Place& p, int, int, int) {
                  const int col = static_cast<int>(std::lround(p.cx - p.dx));
                  return col % 3 == 1 && std::abs(p.dy) < 1.5 && p.dx > 0.5;
              }),
            M("split top", [](const Place& p, int, int y, int k) { return p.dx < 1 && y <= k; }),
        },
        {
            M("alternate columns", [](const Place& p, int x, int y,
                                      int k) { return x % 2 == 1 && y >= p.h - 1 - k / 2; }),
            M("twin pillars",
              [](const Place& p, int, int y, int k) {
                  return std::abs(p.dx - (p.cx - 1)) < 0.5 && y >= p.h - 1 - k;
              }),
            M("centre column",
              [](const Place& p, int, int y, int k) {
                  return p.dx <= 0.5 + (k > 6 ? 1 : 0) && y >= p.h - 1 - k;
              }),
            M("side columns",
              [](const Place& p, int, int y, int k) {
                  return p.dx >= p.cx - (k > 6 ? 1 : 0) && y >= p.h - 1 - k;
              }),
            M("organ pipes",
              [](const Place& p, int x, int y, int k) {
                  return x % 2 == 0 && y >= p.h - 1 - static_cast<int>(p.dx) - k / 3;
              }),
        }};
}

MotifFamily Islands() {
    return {
        "islands",
        {
            M("two islands",
              [](const Place& p, int, int, int) { return p.dx < 1 && std::abs(p.dy) > 1; }),
            M("four islands",
              [](const Place& p, int, int, int) {
                  return (p.dx < 1 && std::abs(p.dy) > 1) || (std::abs(p.dy) < 1 && p.dx > 1);
              }),
            M("island in a lake",
              [](const Place& p, int, int, int) {
                  const double r = std::max(p.dx, std::abs(p.dy));
                  return r >= 1.5 && r < 2.5 && p.dx >= 1 && std::abs(p.dy) >= 1;
              }),
            M("horseshoe", [](const Place& p, int, int y, int) { return p.dx < 1 && y < p.cy; }),
            M("two legs",
              [](const Place& p, int, int y, int) { return p.dx < 1 && y > p.cy + 0.5; }),
            M("bays", [](const Place& p, int, int,
                         int) { return p.dx >= p.cx - 1 && std::abs(p.dy) < 1.5 && p.dx > 1; }),
        },
        {
            M("island hearts",
              [](const Place& p, int, int, int k) {
                  return FromHalfCentre(p) <= 0.5 * k - 0.25 && std::abs(p.dy) <= 0.5 * k + 0.5;
              }),
            M("bridge",
              [](const Place& p, int, int, int k) {
                  return p.dx <= 1.5 + (k > 4) && std::abs(p.dy) <= (k + 1) / 4;
              }),
            M("shores", [](const Place& p, int, int y,
                           int k) { return y >= p.h - (k + 3) / 4 && FromHalfCentre(p) <= 1.5; }),
            M("island rims",
              [](const Place& p, int, int, int k) {
                  return FromHalfCentre(p) >= 1.5 - k / 4.0 && FromHalfCentre(p) <= 2 &&
                         std::abs(p.dy) <= 1 + k / 2.0;
              }),
            M("capes", [](const Place& p, int, int,
                          int k) { return p.dx >= p.cx - 0.5 * k && std::abs(p.dy) >= p.cy - 1; }),
        }};
}

MotifFamily Diagonals() {
    return {"diagonals",
            {
                M("chevron top",
                  [](const Place& p, int, int y, int k) { return y <= k && p.dx < k + 1 - y; }),
                M("slanted corners",
                  [](const Place& p, int, int y, int k) {
                      return (y < k && p.dx > p.cx - k + y) ||
                             (y > p.h - 1 - k && p.dx > p.cx - k + (p.h - 1 - y));
                  }),
                M("arrow",
                  [](const Place& p, int, int y, int) {
                      const int fromBottom = p.h - 1 - y;
                      return (fromBottom < 2 && p.dx > p.cx - 2 + fromBottom) ||
                             (y == 0 && p.dx < 1);
                  }),
                M("cross cut",
                  [](const Place& p, int, int, int) {
                      return std::abs(p.dx - std::abs(p.dy)) < 0.6 && p.dx >= 1 && p.dx < 2;
                  }),
                M("sawtooth sides", [](const Place& p, int, int y,
                                       int k) { return p.dx >= p.cx - (k - 1) && y % 3 == 1; }),
            },
            {
                M("saltire",
                  [](const Place& p, int, int, int k) {
                      return std::abs(p.dx - std::abs(p.dy)) < 0.6 &&
                             std::max(p.dx, std::abs(p.dy)) <= 1 + k / 2.0;
                  }),
                M("valley",
                  [](const Place& p, int, int y, int k) {
                      const double rise = (p.h - 1 - y) - (p.cx - p.dx) * 0.75;
                      return rise >= 0 && rise < 1 + k / 4.0;
                  }),
                M("zigzag",
                  [](const Place& p, int, int y, int k) {
                      return (y + static_cast<int>(std::lround(p.dx))) % 3 == 0 && y >= p.h - 1 - k;
                  }),
                M("slopes",
                  [](const Place& p, int, int y, int k) {
                      const int d = static_cast<int>(std::lround(p.cx - p.dx)) + y;
                      return d % 4 == 0 && y >= p.h - 1 - k;
                  }),
                M("peak",
                  [](const Place& p, int, int y, int k) {
                      const double rise = y - p.dx;
                      return rise >= 1 && rise < 1 + k / 4.0;
                  }),
            }};
}

MotifFamily Checkerboards() {
    return {
        "checkerboards",
        {
            M("checked corners",
              [](const Place& p, int x, int y, int) {
                  return p.dx >= p.cx - 1 && std::abs(p.dy) >= p.cy - 1 && (x + y) % 2 == 0;
              }),
            M("battlements",
              [](const Place& p, int x, int y, int) {
                  return (y == 0 || y == p.h - 1) && x % 2 == 0 && p.dx > 0.5;
              }),
            M("cut corners",
              [](const Place& p, int, int, int) {
                  return p.dx >= p.cx - 0.5 && std::abs(p.dy) >= p.cy - 0.5;
              }),
            M("notched edges",
              [](const Place& p, int, int, int) {
                  return (p.dx >= p.cx && std::abs(p.dy) < 1.5 && std::abs(p.dy) > 0.4) ||
                         (p.dx < 0.6 && std::abs(p.dy) >= p.cy);
              }),
        },
        {
            M("checkerboard", [](const Place& p, int x, int y,
                                 int k) { return (x + y) % 2 == 0 && std::abs(p.dy) <= k / 2.0; }),
            M("checked centre",
              [](const Place& p, int x, int y, int k) {
                  return (x + y) % 2 == 1 && std::max(p.dx, std::abs(p.dy)) <= 0.5 + k / 2.0;
              }),
            M("checked frame", [](const Place& p, int x, int y,
                                  int k) { return (x + y) % 2 == 0 && p.edge <= (k + 1) / 3; }),
            M("big checks", [](const Place& p, int x, int y,
                               int k) { return (x / 2 + y / 2) % 2 == 0 && y >= p.h - 1 - k; }),
            M("checked columns",
              [](const Place& p, int x, int y, int k) {
                  return x % 2 == 0 && y % 2 == 1 && y >= p.h - 1 - k;
              }),
        }};
}

double Radius(const Place& p) {
    return std::sqrt(p.dx * p.dx + p.dy * p.dy);
}

MotifFamily Rings() {
    return {
        "rings",
        {
            M("round",
              [](const Place& p, int, int, int) {
                  const double ex = p.dx / (p.cx + 0.9);
                  const double ey = p.dy / (p.cy + 0.9);
                  return ex * ex + ey * ey > 1;
              }),
            M("octagon", [](const Place& p, int, int,
                            int) { return p.dx + std::abs(p.dy) > p.cx + p.cy - (p.cx + 1) / 2; }),
            M("hollow centre",
              [](const Place& p, int, int, int) { return p.dx < 0.6 && std::abs(p.dy) < 0.6; }),
            M("donut",
              [](const Place& p, int, int, int) { return p.dx < 1 && std::abs(p.dy) < 1.1; }),
            M("rounded top",
              [](const Place& p, int, int, int) {
                  const double ex = p.dx / (p.cx + 0.5);
                  const double ey = p.dy / (p.cy + 0.5);
                  return p.dy < 0 && ex * ex + ey * ey > 1;
              }),
        },
        {
            M("ring", [](const Place& p, int, int,
                         int k) { return std::abs(Radius(p) - (1.2 + k / 3.0)) < 0.6; }),
            M("bullseye",
              [](const Place& p, int, int, int k) {
                  const double r = Radius(p);
                  return r < 0.8 || std::abs(r - (2.2 + k / 4.0)) < 0.55;
              }),
            M("halo",
              [](const Place& p, int, int, int k) {
                  return std::abs(Radius(p) - 2.5) < 0.3 + k / 6.0 && p.dy > -1.5;
              }),
            M("rings round the corners",
              [](const Place& p, int, int, int k) {
                  const double rx = p.cx - p.dx;
                  const double ry = p.cy - std::abs(p.dy);
                  const double r = std::sqrt(rx * rx + ry * ry);
                  return r > 1.2 && r < 1.7 + k / 4.0;
              }),
            M("full moon",
              [](const Place& p, int, int, int k) { return Radius(p) <= 0.6 + k / 2.5; }),
        }};
}

MotifFamily Crosses() {
    return {
        "crosses",
        {
            M("plus", [](const Place& p, int, int,
                         int k) { return p.dx > p.cx - k && std::abs(p.dy) > p.cy - k; }),
            M("tee", [](const Place& p, int, int y, int) { return y > p.cy + 0.5 && p.dx > 1.5; }),
            M("quarters",
              [](const Place& p, int, int, int) {
                  return (p.dx < 0.6 && std::abs(p.dy) >= 2) ||
                         (std::abs(p.dy) < 0.6 && p.dx >= 2 && p.dx < p.cx);
              }),
            M("star points",
              [](const Place& p, int, int, int) {
                  return (p.edge == 0 && p.dx > 0.6 && std::abs(p.dy) > 0.6 &&
                          (p.dx >= p.cx - 1 && std::abs(p.dy) >= p.cy - 1));
              }),
            M("notched edges",
              [](const Place& p, int, int, int) {
                  return p.edge == 0 && (p.dx < 0.6 || std::abs(p.dy) < 0.6);
              }),
        },
        {
            M("plus",
              [](const Place& p, int, int, int k) {
                  const double arm = 1 + k / 2.0;
                  return (p.dx < 0.6 + k / 8.0 && std::abs(p.dy) <= arm) ||
                         (std::abs(p.dy) < 0.6 + k / 8.0 && p.dx <= arm);
              }),
            M("crossbars",
              [](const Place& p, int, int y, int k) {
                  return (y == p.h / 2 + 1 || (k > 4 && y == p.h / 2 - 2)) && p.dx <= 1 + k / 2.0;
              }),
            M("x marks",
              [](const Place& p, int, int, int k) {
                  const double qx = std::abs(p.dx - (p.cx + 1) / 2);
                  const double qy = std::abs(std::abs(p.dy) - (p.cy + 1) / 2);
                  return std::abs(qx - qy) < 0.6 && qx <= k / 3.0;
              }),
            M("tee bar",
              [](const Place& p, int, int y, int k) {
                  return (y == 2 && p.dx <= 1 + k / 2.0) || (p.dx < 0.6 && y > 2 && y <= 2 + k / 2);
              }),
            M("little crosses",
              [](const Place& p, int, int, int k) {
                  const double qx = std::abs(p.dx - (p.cx + 1) / 2);
                  const double qy = std::abs(std::abs(p.dy) - (p.cy + 1) / 2);
                  return qx + qy < 1.1 && (k > 4 || p.dy > 0);
              }),
        }};
}

MotifFamily Arches() {
    return {"stairs and arches",
            {
                M("arch", [](const Place& p, int, int y,
                             int k) { return y >= p.h - 1 - k && p.dx < 0.6 + k / 2.0; }),
                M("stepped pyramid",
                  [](const Place& p, int, int y, int) { return p.dx > y / 2 + 1.5; }),
                M("steps down",
                  [](const Place& p, int, int y, int) {
                      const int step = y - (p.h - 3);
                      return step >= 0 && p.dx > p.cx - step - 0.5;
                  }),
                M("gateway",
                  [](const Place& p, int, int y, int) {
                      return (y == 0 && p.dx > 0.6 && p.dx < p.cx - 0.4) ||
                             (y >= p.h - 2 && p.dx < 1.6);
                  }),
                M("bridge", [](const Place& p, int, int y,
                               int) { return y >= p.h - 2 && p.dx >= 1 && p.dx < p.cx - 0.5; }),
            },
            {
                M("arch",
                  [](const Place& p, int, int y, int k) {
                      const double ry = p.h - 1 - y;
                      const double r = std::sqrt(p.dx * p.dx + ry * ry);
                      return std::abs(r - (2.2 + k / 4.0)) < 0.55;
                  }),
                M("stairs",
                  [](const Place& p, int, int y, int k) {
                      const int step = static_cast<int>(p.cx - p.dx + 0.5) / 2;
                      return y == p.h - 2 - step && step <= k / 2;
                  }),
                M("pyramid",
                  [](const Place& p, int, int y, int k) {
                      const int rows = (k + 3) / 4;
                      const int row = y - (p.h - rows);
                      return row >= 0 && p.dx <= row + 0.5;
                  }),
                M("ledges",
                  [](const Place& p, int, int y, int k) {
                      return ((y == p.h / 2 && p.dx >= p.cx - k / 3.0) ||
                              (y == p.h / 2 + 2 && p.dx <= k / 3.0));
                  }),
                M("double arch",
                  [](const Place& p, int, int y, int k) {
                      const double qx = p.dx - (p.cx + 1) / 2;
                      const double ry = p.h - 1 - y;
                      const double r = std::sqrt(qx * qx + ry * ry);
                      return std::abs(r - (1.2 + k / 4.0)) < 0.55;
                  }),
            }};
}

// The last chapter mixes what came before: a motif from every family, paired across families.
MotifFamily Mosaics(const std::vector<MotifFamily>& earlier) {
    MotifFamily mosaics{"mosaics", {}, {}};
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        const auto& family = earlier[i];
        mosaics.outlines.push_back(family.outlines[i % family.outlines.size()]);
        mosaics.layouts.push_back(family.layouts[(i + 2) % family.layouts.size()]);
    }
    return mosaics;
}

const std::vector<MotifFamily>& Families() {
    static const std::vector<MotifFamily> families = [] {
        std::vector<MotifFamily> all = {Shapes(),  Frames(),    Columns(),
                                        Islands(), Diagonals(), Checkerboards(),
                                        Rings(),   Crosses(),   Arches()};
        all.push_back(Mosaics(all));
        return all;
    }();
    return families;
}

}  // namespace

const MotifFamily& FamilyOf(int number) {
    const auto& families = Families();
    const int chapter =
        std::clamp((number - 1) / kChapterSize, 0, static_cast<int>(families.size()) - 1);
    return families[chapter];
}

int FamilyCount() {
    return static_cast<int>(Families().size());
}

}  // namespace cf::levelgen
