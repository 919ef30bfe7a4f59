#include "generate.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "board/level_mechanics.h"
#include "board/level_validation.h"
#include "canvas.h"
#include "motifs.h"
#include "placement.h"
#include "shapes.h"

namespace cf::levelgen {
namespace {

using board::BlockerType;
using board::ColorTileType;
using board::GoalType;
using board::LevelGoalData;
using board::Mechanic;
using board::SlotType;
using board::TileType;

// Ten-level waves on a slow climb: a breather, then harder levels up to a peak on every tenth.
constexpr std::array<double, 10> kWave = {-0.12, -0.06, 0.0,  0.04, 0.08,
                                          -0.04, 0.02,  0.06, 0.10, 0.14};

double Wave(int number) {
    // Level numbers start at 1, so levels 1, 11 and 21 take the first entry and 10, 20 and 30 the
    // last.
    return kWave[(number - 1) % kWave.size()];
}

double Difficulty(int number) {
    // The clamp matters at the low end: level 1 comes to 0.1 - 0.12 = -0.02 and becomes 0. Level
    // 200 reaches 0.1 + 0.75 + 0.14 = 0.99.
    return std::clamp(0.1 + 0.75 * (number - 1) / 199.0 + Wave(number), 0.0, 1.0);
}

bool Introduced(Mechanic mechanic, int number) {
    return board::IntroductionLevel(mechanic) <= number;
}

int ColorCount(int number, double difficulty) {
    if (number <= 8) {
        return 3;
    }
    // The peak of an early wave takes a fifth colour: with four, the bot meets its goals in a
    // handful of moves however few it is given, and the peak would not stand out.
    if (number <= 40) {
        return number > 10 && number % 10 == 0 ? 5 : 4;
    }
    if (number <= 100 && number % 10 == 0) {
        return 5;
    }
    if (number <= 100) {
        return difficulty > 0.45 ? 5 : 4;
    }
    if (number <= 160) {
        return difficulty > 0.8 ? 6 : 5;
    }
    return difficulty > 0.75 ? 6 : 5;
}

std::vector<ColorTileType> PickColors(int count, Rng& rng) {
    std::vector<ColorTileType> all;
    for (int c = 0; c < 6; ++c) {
        all.push_back(static_cast<ColorTileType>(c));
    }
    rng.Shuffle(all);
    // The count must be at most six, as a larger one would pad the list with repeats of colour 0.
    // Sorting afterwards makes the order depend on which colours were kept, not on the shuffle.
    all.resize(count);
    std::sort(all.begin(), all.end());
    return all;
}

// What a goal is built from. Tiles means a CollectTiles or CollectRandomTiles goal.
enum class Theme {
    Tiles,
    Basket,
    Waffle,
    Grass,
    Jelly,
    Spawner,
    Ice,
    Plot,
    Chocolate,
    Butterfly,
    Vase,
    TimeBomb,
};

struct ThemeInfo {
    Theme theme;
    Mechanic mechanic;  // the one it needs introduced (Tiles: none, listed as Collectible)
    const char* name;
};

// InfoOf uses the enum value as an index, so the rows must stay in the order of Theme.
constexpr ThemeInfo kThemes[] = {
    {Theme::Tiles, Mechanic::Collectible, "tiles"},
    {Theme::Basket, Mechanic::Basket, "baskets"},
    {Theme::Waffle, Mechanic::Waffle, "waffles"},
    {Theme::Grass, Mechanic::Grass, "grass"},
    {Theme::Jelly, Mechanic::Jelly, "jelly"},
    {Theme::Spawner, Mechanic::Spawner, "honey"},
    {Theme::Ice, Mechanic::Ice, "ice"},
    {Theme::Plot, Mechanic::Plot, "plots"},
    {Theme::Chocolate, Mechanic::ChocolateCube, "chocolate"},
    {Theme::Butterfly, Mechanic::Butterfly, "butterflies"},
    {Theme::Vase, Mechanic::HoneyVase, "honey vases"},
    {Theme::TimeBomb, Mechanic::TimeBomb, "time bombs"},
};

const ThemeInfo& InfoOf(Theme theme) {
    return kThemes[static_cast<int>(theme)];
}

// Newer mechanics come up more often for a stretch after their introduction.
double Weight(const ThemeInfo& info, int number) {
    if (info.theme == Theme::Tiles) {
        return 1.2;
    }
    // A mechanic weighs 3.0 in its introduction level and the nine after it, 1.5 for the next
    // twenty, then 1.0.
    const int age = number - board::IntroductionLevel(info.mechanic);
    return age < 10 ? 3.0 : age < 30 ? 1.5 : 1.0;
}

bool Clashes(Theme a, Theme b) {
    // Ice stops butterflies climbing and appearing.
    const auto pair = [&](Theme x, Theme y) { return (a == x && b == y) || (a == y && b == x); };
    // Equality counts as a clash, which keeps a theme from being chosen twice.
    return a == b || pair(Theme::Ice, Theme::Butterfly);
}

// Goals over a handful of pieces, which make a thin level on their own.
bool IsLight(Theme theme) {
    return theme == Theme::Spawner || theme == Theme::Plot || theme == Theme::Vase;
}

// Themes that cover an area of the board, so they can be laid out as the chapter's motif.
bool IsArea(Theme theme) {
    return theme == Theme::Waffle || theme == Theme::Grass || theme == Theme::Jelly ||
           theme == Theme::Ice || theme == Theme::Chocolate;
}

// The first theme covers an area, so every level shows its motif; the others may be anything.
std::vector<Theme> PickThemes(int number, int count, Rng& rng) {
    std::vector<Theme> chosen;
    for (int n = 0; n < count; ++n) {
        double total = 0;
        std::vector<std::pair<Theme, double>> options;
        for (const ThemeInfo& info : kThemes) {
            const bool fits = Introduced(info.mechanic, number) && (n > 0 || IsArea(info.theme)) &&
                              std::none_of(chosen.begin(), chosen.end(),
                                           [&](Theme t) { return Clashes(t, info.theme); });
            if (fits) {
                options.push_back({info.theme, Weight(info, number)});
                total += options.back().second;
            }
        }
        if (options.empty()) {
            break;
        }
        double roll = rng.Unit() * total;
        for (const auto& [theme, weight] : options) {
            roll -= weight;
            if (roll <= 0 || theme == options.back().first) {
                chosen.push_back(theme);
                break;
            }
        }
    }
    return chosen;
}

int RoundTo(double value, int step) {
    // Never returns less than one step, so a goal amount cannot round down to 0.
    return std::max(step, static_cast<int>(std::lround(value / step)) * step);
}

LevelGoalData TilesGoal(const LevelDraft& draft, Rng& rng, double difficulty) {
    LevelGoalData goal;
    const int colors = static_cast<int>(draft.colors.size());
    // About half of what one colour gives over the moves a level of this size usually has.
    const double plannedMoves = 20 + 8 * difficulty;
    // With three colours at difficulty 0 this is 20 * 8 / 3 * 0.45 = 24, rounded to 25. More
    // colours lower the amount, as each one turns up less often.
    goal.Amount = RoundTo(plannedMoves * (8.0 / colors) * (0.45 + 0.25 * difficulty), 5);
    if (rng.Chance(0.5)) {
        goal.Type = GoalType::CollectTiles;
        goal.ColorTileType = rng.Pick(draft.colors);
    } else {
        goal.Type = GoalType::CollectRandomTiles;
        // Names a permutation entry, an index below the colour count, where the other branch names
        // an actual colour.
        goal.RandomColorTileType = static_cast<board::RandomColorTileType>(rng.Below(colors));
    }
    return goal;
}

std::optional<LevelGoalData> PlaceTheme(Theme theme, Canvas& canvas, Rng& rng, double d,
                                        const std::vector<Motif>& motifs, std::string& used) {
    // The peaks of a wave carry more: the bot wins small goals in a handful of moves whatever
    // its limit, and only larger ones let the moves set how hard a level is.
    const int number = canvas.Draft().number;
    const int cells =
        static_cast<int>(canvas.Playable() * (1.15 + 2.0 * std::max(0.0, Wave(number))));
    const int layers = d < 0.35 ? 1 : d < 0.7 ? 2 : 3;
    switch (theme) {
        case Theme::Tiles:
            return TilesGoal(canvas.Draft(), rng, d);
        case Theme::Jelly:
            return PlaceCovers(canvas, rng, SlotType::Jelly,
                               static_cast<int>(cells * (0.22 + 0.3 * d)), 1, motifs, used);
        case Theme::Ice:
            return PlaceCovers(canvas, rng, SlotType::Ice,
                               static_cast<int>(cells * (0.15 + 0.15 * d)), std::min(layers, 2),
                               motifs, used);
        case Theme::Waffle:
            return PlaceBlockers(canvas, rng, BlockerType::Waffle,
                                 static_cast<int>(cells * (0.14 + 0.14 * d)), layers, motifs, used);
        case Theme::Grass:
            return PlaceBlockers(canvas, rng, BlockerType::Grass,
                                 static_cast<int>(cells * (0.18 + 0.16 * d)), 1, motifs, used);
        case Theme::Chocolate:
            return PlaceBlockers(canvas, rng, BlockerType::ChocolateCube,
                                 static_cast<int>(cells * (0.1 + 0.12 * d)), 1, motifs, used);
        case Theme::Spawner:
            return PlaceBlockers(canvas, rng, BlockerType::Spawner, 2 + static_cast<int>(d * 3), 1,
                                 motifs, used);
        case Theme::Vase:
            return PlaceBlockers(canvas, rng, BlockerType::HoneyVase, 3 + static_cast<int>(d * 4),
                                 1, motifs, used);
        case Theme::Basket:
            return PlaceCounters(canvas, rng, TileType::Basket, 2 + static_cast<int>(d * 3),
                                 4 + static_cast<int>(d * 6), 8 + static_cast<int>(d * 9));
        case Theme::TimeBomb:
            return PlaceCounters(canvas, rng, TileType::TimeBomb, 2 + static_cast<int>(d * 2.5),
                                 4 + static_cast<int>(d * 5), 7 + static_cast<int>(d * 7));
        case Theme::Butterfly:
            return PlaceButterflies(canvas, rng, d < 0.5 ? 1 : 2, 4 + static_cast<int>(d * 5));
        case Theme::Plot:
            return PlacePlots(canvas, rng, 2 + static_cast<int>(d * 3));
    }
    return std::nullopt;
}

// Covers laid round the blockers already placed: the cells hardest to reach get the jelly.
Motif AroundBlockers() {
    return {"round the obstacles", [](const Canvas& c, int x, int y, int k) {
                const int reach = 1 + (k - 1) / 3;
                for (int ny = y - reach; ny <= y + reach; ++ny) {
                    for (int nx = x - reach; nx <= x + reach; ++nx) {
                        if (c.Inside(nx, ny) && c.Tile(nx, ny).TileType == TileType::Blocker &&
                            c.Tile(nx, ny).BlockerType != BlockerType::Stone) {
                            return true;
                        }
                    }
                }
                return false;
            }};
}

// Blockers first (the motif is theirs), then covers, which may gather round them, then pieces.
int PlacingOrder(Theme theme) {
    if (theme == Theme::Waffle || theme == Theme::Grass || theme == Theme::Chocolate) {
        return 0;
    }
    return IsArea(theme) ? 1 : 2;
}

int ChapterOf(int number) {
    return (number - 1) / kChapterSize;
}

// How many goal themes a level without ingredients has: one early on, up to three late.
int ThemeCount(int number, Rng& rng) {
    const int chapter = ChapterOf(number);
    if (chapter == 0) {
        return 1;
    }
    const double two = std::min(0.35 + 0.15 * chapter, 0.9);
    const double three = chapter >= 3 ? std::min(0.08 * (chapter - 2), 0.45) : 0.0;
    const double roll = rng.Unit();
    return roll < three ? 3 : roll < three + two ? 2 : 1;
}

}  // namespace

LevelDraft GenerateLevel(int number, const std::vector<IngredientGoal>& ingredients, Rng& rng,
                         int variant, std::string& summary) {
    const double d = Difficulty(number);
    const int chapter = ChapterOf(number);
    LevelDraft draft;
    draft.number = number;
    draft.source = "generated";
    // Harder levels in a wave get fewer spare moves, breathers more.
    draft.movesFactor = 1.0 - 1.2 * Wave(number);
    draft.colors = PickColors(ColorCount(number, d), rng);

    // The level's place in its chapter picks its outline and layout, so the chapter's levels
    // walk through the family's combinations; a redraw (variant) moves on to others.
    const MotifFamily& family = FamilyOf(number);
    const int place = (number - 1) % kChapterSize + 7 * variant;
    const int outlines = static_cast<int>(family.outlines.size());
    const int layouts = static_cast<int>(family.layouts.size());
    const Motif& outline = family.outlines[place % outlines];
    const int firstLayout = (place / outlines + place) % layouts;

    const double wide = rng.Unit();
    const int width = number <= 30 ? rng.Between(7, 8) : wide < 0.2 ? 7 : wide < 0.5 ? 8 : 9;
    const int height = number <= 30 ? 8 : rng.Between(8, 9);
    Canvas canvas(draft, width, height);
    const bool cut = Introduced(Mechanic::Hole, number) && CutOutline(canvas, outline, rng, 0.62);
    const std::string shape = cut ? outline.name : "full";

    if (!ingredients.empty()) {
        OpenLanes(canvas, rng);
    }
    const int room = board::kMaxGoals - static_cast<int>(ingredients.size());
    int themes = ThemeCount(number, rng);
    if (!ingredients.empty()) {
        // Ingredients share the level with one obstacle early on, two later.
        themes = chapter >= 4 && rng.Chance(0.1 * chapter) ? 2 : 1;
    }
    themes = std::min(themes, room);

    summary = std::to_string(width) + "x" + std::to_string(height) + " " + family.name + ": " +
              shape + ", " + std::to_string(draft.colors.size()) + " colours:";
    std::vector<Theme> chosen = PickThemes(number, themes, rng);
    if (chosen.size() == 1 && ingredients.empty() && IsLight(chosen[0])) {
        chosen.push_back(Theme::Tiles);
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](Theme a, Theme b) { return PlacingOrder(a) < PlacingOrder(b); });
    int nextLayout = firstLayout;
    bool blockers = false;
    for (const Theme theme : chosen) {
        std::vector<Motif> motifs;
        if (theme == Theme::Jelly && blockers) {
            motifs.push_back(AroundBlockers());
        }
        if (IsArea(theme)) {
            // The level's own layout first, the rest of the family if that one will not fit.
            for (int i = 0; i < layouts; ++i) {
                motifs.push_back(family.layouts[(nextLayout + i) % layouts]);
            }
            ++nextLayout;
        }
        std::string used;
        if (auto goal = PlaceTheme(theme, canvas, rng, d, motifs, used)) {
            draft.goals.push_back(*goal);
            summary += std::string(" ") + InfoOf(theme).name;
            if (IsArea(theme)) {
                summary += " (" + used + ")";
            }
            blockers = blockers || PlacingOrder(theme) == 0;
        }
    }
    // Obstacles without a goal of their own come more often as the chapters go on.
    // An ingredient the refill drops above a stone would stay there.
    if (Introduced(Mechanic::Stone, number) && ingredients.empty() &&
        rng.Chance(0.2 + 0.05 * chapter)) {
        PlaceStones(canvas, rng, rng.Between(2, 2 + chapter / 3));
        summary += " +stones";
    }
    if (Introduced(Mechanic::Root, number) && rng.Chance(0.1 + 0.05 * chapter)) {
        PlaceRoots(canvas, rng, rng.Between(2, 2 + chapter / 3));
        summary += " +roots";
    }
    PlaceIngredients(canvas, rng, ingredients, draft.goals);
    for (const IngredientGoal& ingredient : ingredients) {
        summary += " " + std::string(board::EnumName(ingredient.type)) + "x" +
                   std::to_string(ingredient.amount);
    }
    if (draft.goals.empty()) {
        draft.goals.push_back(TilesGoal(draft, rng, d));
        summary += " tiles";
    }
    return draft;
}

}  // namespace cf::levelgen
