#include "ui/pointer_router.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/components.h"
#include "ui_fixture.h"

namespace cf::ui {
namespace {

// Covered must answer as HitTest does at every point: over targets that overlap, a hidden one and
// one with no PointerTarget, and the screen's own.
TEST(PointerRouter, CoveredAgreesWithTheHitTestEverywhere) {
    testing::UiFixture ui;
    BaseScreen& screen = ui.OpenScreen("HomeScreen");
    scene::Scene& scene = ui.engine.scene;
    const auto target = [&](const char* name, Vec2 size, Vec2 position) {
        const scene::ObjectId id =
            CreateImage(scene, name, screen.Canvas, RectTransform::Fixed(size, position), Image{});
        scene.AddComponent(id, PointerTarget{});
        return id;
    };
    target("Wide", {300.0f, 100.0f}, {0.0f, 0.0f});
    target("Overlapping", {100.0f, 300.0f}, {100.0f, 50.0f});
    const scene::ObjectId hidden = target("Hidden", {200.0f, 200.0f}, {-400.0f, -400.0f});
    scene.GetComponent<scene::Sprite>(hidden)->visible = false;
    CreateImage(scene, "NoTarget", screen.Canvas,
                RectTransform::Fixed({200.0f, 200.0f}, {400.0f, 400.0f}), Image{});
    ui.Step();

    std::vector<Vec2> points;
    for (float x = -640.0f; x <= 640.0f; x += 40.0f) {
        for (float y = -960.0f; y <= 960.0f; y += 40.0f) {
            points.push_back({x, y});
        }
    }
    const PointerRouter& router = ui.shell.Context().pointer;
    const std::vector<bool> covered = router.Covered(scene, points);
    ASSERT_EQ(covered.size(), points.size());
    int inside = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(covered[i], !router.HitTest(scene, points[i]).IsNull())
            << points[i].x << ", " << points[i].y;
        inside += covered[i] ? 1 : 0;
    }
    EXPECT_GT(inside, 20);
    EXPECT_FALSE(router.Covered(scene, std::vector<Vec2>{{-400.0f, -400.0f}}).front());
}

}  // namespace
}  // namespace cf::ui
