#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "board/board_arrays.h"
#include "platform/render/canvas.h"
#include "platform/render/device_ratio.h"
#include "platform/scene/components.h"
#include "play/in_level_interface.h"
#include "play/play_fixture.h"
#include "systems/hud/hud_layout.h"
#include "systems/level_creation_system.h"
#include "ui/rect_transform.h"

namespace cf::test {
namespace {

// Screen pixels, y down.
struct PixelRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// Two rectangles overlap only when they share more than half a pixel on both axes. With a.right at
// 100 and b.left at 99.6 the comparison 99.6 < 99.5 fails, so they merely touch; with b.left at 99
// they overlap if their vertical ranges do too.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    constexpr float kSlack = 0.5f;  // edges that meet are not an overlap
    return a.left < b.right - kSlack && b.left < a.right - kSlack && a.top < b.bottom - kSlack &&
           b.top < a.bottom - kSlack;
}

// Colours run in pairs along a row and shift by one colour per row, so no cell matches the one
// above it. At width 9, row 0 reads R R O O Y Y G G R, since x = 8 gives 8 / 2 = 4 and wraps to R,
// and row 1 starts with O O.
std::vector<std::string> Rows(int width, int height) {
    static const char* kColours[] = {"R", "O", "Y", "G"};
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            row += std::string(x == 0 ? "" : " ") + kColours[(x / 2 + y) % 4];
        }
        rows.push_back(row);
    }
    return rows;
}

// The element's rect in canvas units: its RectTransform, else its sprite at its world scale.
ui::CanvasRect CanvasRectOf(const scene::Scene& scene, scene::ObjectId id) {
    // The RectTransform is tried first because an interface element may carry a sprite as well,
    // and then its laid-out rect is the one that counts.
    if (scene.HasComponent<ui::RectTransform>(id)) {
        return ui::WorldRect(scene, id);
    }
    const scene::Sprite* sprite = scene.GetComponent<scene::Sprite>(id);
    if (sprite == nullptr) {
        // ADD_FAILURE marks the test failed but does not stop it, so an empty rect is returned and
        // the other elements are still measured.
        ADD_FAILURE() << scene.Name(id) << " has neither a rect nor a sprite";
        return {};
    }
    // The absolute value keeps the size positive for a sprite mirrored by a negative scale.
    // Without it, a scale of -1 would swap the left and right edges and Overlap would miss real
    // collisions.
    const scene::Placement world = scene.World(id);
    return {{world.position.x, world.position.y},
            {sprite->width * std::abs(world.scale.x), sprite->height * std::abs(world.scale.y)}};
}

// One measured element in both coordinate systems: `rect` serves the checks against the screen and
// the cells, `canvas` the checks of designed offsets.
struct Laid {
    std::string name;
    PixelRect rect;
    ui::CanvasRect canvas;
};

struct Screen {
    render::ScreenSize size;
    render::DeviceRatio ratio;
};

const Screen kScreens[] = {
    {{1536, 2048}, render::DeviceRatio::Ratio_43},  {{768, 1024}, render::DeviceRatio::Ratio_43},
    {{1080, 1920}, render::DeviceRatio::Ratio_169}, {{540, 960}, render::DeviceRatio::Ratio_169},
    {{1080, 2160}, render::DeviceRatio::Ratio_189}, {{1080, 2340}, render::DeviceRatio::Ratio_198},
};

// A level of `width` x `height` started on `screen`, with its HUD and cells in screen pixels.
class LaidOutLevel {
public:
    // The canvas gets the same screen size as the game, since Hud projects through this canvas and
    // Cells through the game's camera; different sizes would make their pixels incomparable. A
    // failed start is only recorded in `started`, because a constructor cannot use the ASSERT
    // macros.
    LaidOutLevel(render::ScreenSize screen, int width, int height, int number = 50)
        : fixture_(Level(width, height, number), Options(screen)), canvas_{screen} {
        started = fixture_.Start();
    }

    // Gathers named object ids first, then measures them all in one loop. The names are also
    // lookup keys for the tests, so renaming one here means changing the strings there.
    std::vector<Laid> Hud() {
        play::GameScreen& screen = fixture_.Screen();
        const play::InLevelInterface& ui = screen.Interface();
        const systems::HudObjects& hud = screen.Hud();
        const scene::Scene& scene = screen.Scene();
        // The goals panel and the moves box have no id of their own in this list's sources, so
        // they are reached as the parents of the first goal slot and of the moves label. The goal
        // slots and `bottomUI` must therefore not be empty.
        std::vector<std::pair<std::string, scene::ObjectId>> ids = {
            {"top bar", ui.topUI},
            {"level text", ui.levelText},
            {"settings", ui.settingsButton},
            {"lives", ui.livesButton},
            {"coins", ui.coinsButton},
            {"goals panel", scene.Parent(hud.goalSlots.front().root)},
            {"score bar", scene.FindChild(hud.score.progressBar, "Frame")},
            {"moves", scene.Parent(hud.movesLabel)},
            {"powerup bar", ui.bottomUI.front()},
        };
        for (std::size_t i = 0; i < hud.score.stars.size(); ++i) {
            ids.emplace_back("star " + std::to_string(i + 1), hud.score.stars[i].root);
        }
        for (std::size_t i = 0; i < ui.powerupButtons.size(); ++i) {
            ids.emplace_back("powerup button " + std::to_string(i), ui.powerupButtons[i].root);
            ids.emplace_back("powerup badge " + std::to_string(i),
                             ui.powerupButtons[i].buttonImage);
        }
        const play::BackgroundChanger& backdrop = screen.Backdrop();
        for (const auto& [name, id] :
             {std::pair{"dog", backdrop.dog}, std::pair{"cat", backdrop.cat},
              std::pair{"elephant", backdrop.elephant}}) {
            // A hidden character still has a position, and measuring it would report collisions
            // that nobody sees.
            if (scene.ActiveInHierarchy(id)) {
                ids.emplace_back(name, id);
            }
        }
        std::vector<Laid> laid;
        for (const auto& [name, id] : ids) {
            // The name in the message tells which lookup came back null.
            EXPECT_FALSE(id.IsNull()) << name;
            const ui::CanvasRect rect = CanvasRectOf(scene, id);
            // Canvas y grows upwards while screen y grows downwards, so the top edge is the centre
            // plus half the height. A 100 by 40 element centred on the origin has its top left at
            // (-50, 20) and its bottom right at (50, -20) before projection.
            const render::Vec2 topLeft = canvas_.CanvasToScreen(
                {rect.center.x - rect.size.x * 0.5f, rect.center.y + rect.size.y * 0.5f});
            const render::Vec2 bottomRight = canvas_.CanvasToScreen(
                {rect.center.x + rect.size.x * 0.5f, rect.center.y - rect.size.y * 0.5f});
            laid.push_back({name, {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}, rect});
        }
        return laid;
    }

    play::GameScreen& Screen() { return fixture_.Screen(); }

    // Lists a square for every board position, named "(x,y)" for the failure messages. The centres
    // come from the game screen itself, the same points that PlayFixture::Swipe presses.
    std::vector<std::pair<std::string, PixelRect>> Cells() {
        play::GameScreen& screen = fixture_.Screen();
        const board::BoardArrays& board = screen.Board();
        const render::Camera& camera = screen.MainCamera();
        // Half a cell in pixels: sprite height in world units times pixels per unit, halved. The
        // one value serves both axes, so a cell is treated as square.
        const float half = 0.5f * screen.LevelCreation().GetSpriteHeight() * camera.PixelsPerUnit();
        std::vector<std::pair<std::string, PixelRect>> cells;
        for (int y = 0; y < board.Height; ++y) {
            for (int x = 0; x < board.Width; ++x) {
                const render::Vec2 c = screen.CellScreenPoint(x, y);
                cells.emplace_back("(" + std::to_string(x) + "," + std::to_string(y) + ")",
                                   PixelRect{c.x - half, c.y - half, c.x + half, c.y + half});
            }
        }
        return cells;
    }

    // The part of the canvas visible on this screen, in canvas units; half its y is the distance
    // from the centre to the top edge.
    render::Vec2 VisibleCanvas() const { return canvas_.VisibleSize(); }

    bool started = false;

private:
    // Static because it runs in the initialiser list, before `fixture_` exists. The thresholds put
    // the first star at 460 of 1000, against 50 of 100 in PlayLevel's defaults.
    static PlayLevel Level(int width, int height, int number) {
        PlayLevel level(Rows(width, height));
        level.number = number;
        // The lowest first-star share of the shipped levels puts marker 1 furthest left.
        level.star1 = 460;
        level.star2 = 700;
        level.star3 = 1000;
        return level;
    }
    static PlayOptions Options(render::ScreenSize screen) {
        PlayOptions options;
        options.screen = screen;
        return options;
    }

    PlayFixture fixture_;
    render::Canvas canvas_;
};

TEST(InLevelLayout, HudStaysOnScreenAndOffTheBoardOnEveryScreenShape) {
    struct Board {
        int width;
        int height;
    };
    const Board boards[] = {{9, 9}, {7, 9}, {8, 9}, {9, 5}, {5, 5}};
    for (const Screen& screen : kScreens) {
        for (const Board& board : boards) {
            const std::string where =
                std::to_string(screen.size.width) + "x" + std::to_string(screen.size.height) +
                ", board " + std::to_string(board.width) + "x" + std::to_string(board.height);
            SCOPED_TRACE(where);
            // Odd chapters seat the cat, even ones the elephant.
            const int number = board.width % 2 == 0 ? 21 : 50;
            LaidOutLevel level(screen.size, board.width, board.height, number);
            ASSERT_TRUE(level.started);
            ASSERT_EQ(render::DeviceRatioFor(screen.size.width, screen.size.height), screen.ratio);
            const float width = static_cast<float>(screen.size.width);
            const float height = static_cast<float>(screen.size.height);
            const auto cells = level.Cells();
            const std::vector<Laid> hud = level.Hud();
            for (const Laid& element : hud) {
                const PixelRect& r = element.rect;
                EXPECT_TRUE(r.left >= -1.0f && r.top >= -1.0f && r.right <= width + 1.0f &&
                            r.bottom <= height + 1.0f)
                    << element.name << " leaves the screen: " << r.left << "," << r.top << " - "
                    << r.right << "," << r.bottom;
                for (const auto& [cell, rect] : cells) {
                    EXPECT_FALSE(Overlap(r, rect)) << element.name << " covers cell " << cell;
                }
                // The backdrop's characters sit beside the interface, never on it.
                if (element.name == "dog" || element.name == "cat" || element.name == "elephant") {
                    for (const Laid& other : hud) {
                        EXPECT_TRUE(&other == &element || !Overlap(r, other.rect))
                            << element.name << " covers the " << other.name;
                    }
                }
            }
        }
    }
}

// Each element's distance from the screen edge (top or bottom) or centre it hangs from, per
// screen shape, against the 16:9 layout.
TEST(InLevelLayout, ScreenShapeOffsetsMoveTheDesignedElements) {
    // Returns four numbers per element, keyed by name and reference point. On a canvas 1920 high,
    // a centre at y = 860 gives 100 from the top, 1820 from the bottom and 860 from the centre.
    // The level is destroyed on return, so the preferences are put back before the next layout
    // installs its own.
    const auto layout = [](render::ScreenSize size) {
        LaidOutLevel level(size, 8, 8);
        // EXPECT is used because the ASSERT macros need a function returning void, and this lambda
        // returns a map.
        EXPECT_TRUE(level.started);
        const float halfHeight = level.VisibleCanvas().y * 0.5f;
        std::map<std::string, float> placed;
        for (const Laid& element : level.Hud()) {
            const float y = element.canvas.center.y;
            placed[element.name + " from top"] = halfHeight - y;
            placed[element.name + " from bottom"] = y + halfHeight;
            placed[element.name + " from centre"] = y;
            placed[element.name + " x"] = element.canvas.center.x;
        }
        return placed;
    };
    const auto base = layout({1080, 1920});
    const auto tall = layout({1080, 2160});
    const auto taller = layout({1080, 2340});
    const auto square = layout({1536, 2048});
    // Both tall shapes must give the same shifts although their heights differ: 90 units further
    // from the top edge, 50 further from the bottom, and no change about the centre.
    for (const auto* shape : {&tall, &taller}) {
        const auto& moved = *shape;
        for (const char* name : {"top bar", "lives", "coins", "settings", "level text"}) {
            // `at` throws on a missing key, so a misspelt name fails the test instead of quietly
            // comparing with zero.
            EXPECT_NEAR(moved.at(name + std::string(" from top")),
                        base.at(name + std::string(" from top")) + 90.0f, 0.01f)
                << name;
        }
        EXPECT_NEAR(moved.at("powerup bar from bottom"), base.at("powerup bar from bottom") + 50.0f,
                    0.01f);
        EXPECT_NEAR(moved.at("powerup button 1 from bottom"),
                    base.at("powerup button 1 from bottom") + 50.0f, 0.01f);
        EXPECT_NEAR(moved.at("goals panel from centre"), base.at("goals panel from centre"), 0.01f);
        EXPECT_NEAR(moved.at("top bar x"), 0.0f, 0.01f);
    }
    // On the 4:3 screen the centred elements drop by 150 units, a subtraction because canvas y
    // grows upwards, while those hung from the edges keep their distances.
    EXPECT_NEAR(square.at("goals panel from centre"), base.at("goals panel from centre") - 150.0f,
                0.01f);
    EXPECT_NEAR(square.at("moves from centre"), base.at("moves from centre") - 150.0f, 0.01f);
    EXPECT_NEAR(square.at("top bar from top"), base.at("top bar from top"), 0.01f);
    EXPECT_NEAR(square.at("powerup bar from bottom"), base.at("powerup bar from bottom"), 0.01f);
}

// Levels 20 and 21 lie on either side of a chapter boundary. Chapters count from zero but the
// sprite names count from one, so chapter 0 shows "backdrop_chapter1".
TEST(InLevelLayout, GameScreenShowsTheBackdropOfTheLevelsChapter) {
    for (const auto& [number, chapter] : {std::pair{20, 0}, std::pair{21, 1}}) {
        LaidOutLevel level({1080, 1920}, 8, 8, number);
        ASSERT_TRUE(level.started);
        const play::GameScreen& screen = level.Screen();
        const play::BackgroundChanger& backdrop = screen.Backdrop();
        EXPECT_EQ(backdrop.Chapter(), chapter) << "level " << number;
        EXPECT_EQ(screen.Scene().GetComponent<scene::Sprite>(backdrop.background)->sprite,
                  "backdrop_chapter" + std::to_string(chapter + 1));
        EXPECT_EQ(screen.Scene().ActiveInHierarchy(backdrop.elephant), chapter == 0);
        EXPECT_EQ(screen.Scene().ActiveInHierarchy(backdrop.cat), chapter == 1);
    }
}

// Neighbouring slots are 150 units apart and the row is centred, so slot i of n belongs at (i - (n
// - 1) / 2) * 150. For two goals that gives -75 and 75, for three -150, 0 and 150.
TEST(InLevelLayout, TheGoalsInUseSitEvenlyAboutThePanelsMiddle) {
    struct Case {
        int goals;
        std::vector<float> x;
    };
    const Case cases[] = {{1, {0.0f}}, {2, {-75.0f, 75.0f}}, {3, {-150.0f, 0.0f, 150.0f}}};
    for (const Case& c : cases) {
        scene::Scene scene;
        const systems::HudObjects hud = systems::BuildHud(scene, scene.Create("Root"));
        play::CentreGoalSlots(scene, hud, c.goals);
        // Only the slots in use are checked; the positions of the spare ones are left open.
        for (std::size_t i = 0; i < c.x.size(); ++i) {
            EXPECT_FLOAT_EQ(scene.LocalPosition(hud.goalSlots[i].root).x, c.x[i])
                << c.goals << " goals, slot " << i;
        }
    }
}

}  // namespace
}  // namespace cf::test
