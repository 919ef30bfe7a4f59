/*
 * Puts one scene through reparenting, switching on and off, component removal, destruction and
 * pooling, and after the changes asks it two questions: which behaviours ran in a frame, and which
 * object lies under the origin. Both answers come from the small lambdas ticks and hit, so a
 * subtree wrongly skipped or wrongly walked shows up right after the step that caused it. The
 * steps build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/components.h"
#include "platform/scene/object_pool.h"
#include "platform/scene/scene.h"

// The per-frame Update and the point test skip subtrees without live behaviours or colliders;
// these walk a scene through every change that moves one in or out of the live part.
namespace cf::scene {
namespace {

struct Ticker {
    // Shared, because the component is handed to the scene as a temporary and the test still has
    // to read what the stored one writes.
    std::shared_ptr<std::vector<std::string>> seen;
    std::string tag;

    void Update(Scene&, ObjectId, float) { seen->push_back(tag); }
};

TEST(SceneWalk, UpdateAndPointTestFollowActivationParentsComponentsAndPools) {
    Scene scene;
    auto seen = std::make_shared<std::vector<std::string>>();
    const auto ticks = [&] {
        // Clearing first makes the result the ticks of a single frame, in the order they ran.
        seen->clear();
        scene.Update(0.1f);
        return *seen;
    };
    const ObjectId board = scene.Create("board");
    const ObjectId shelf = scene.Create("shelf");
    scene.SetActive(shelf, false);
    const ObjectId piece = scene.Create("piece", board);
    const ObjectId deep = scene.Create("deep", piece);
    scene.AddComponent(deep, Ticker{seen, "deep"});
    scene.AddComponent(deep, Collider{.layer = "Tile"});
    const auto hit = [&] { return scene.OverlapPoint({0.0f, 0.0f, 0.0f}, "Tile"); };
    EXPECT_EQ(ticks(), std::vector<std::string>{"deep"});
    EXPECT_EQ(hit(), deep);

    scene.SetParent(piece, shelf);  // under an inactive parent
    EXPECT_TRUE(ticks().empty());
    EXPECT_TRUE(hit().IsNull());
    scene.SetActive(shelf, true);
    EXPECT_EQ(ticks(), std::vector<std::string>{"deep"});
    EXPECT_EQ(hit(), deep);
    scene.SetParent(piece, board);  // between active parents
    EXPECT_EQ(ticks(), std::vector<std::string>{"deep"});
    EXPECT_EQ(hit(), deep);
    // The move happens while deep is off, so it carries no active behaviour along; switching deep
    // on afterwards must still reach it through its new parent.
    scene.SetActive(deep, false);
    scene.SetParent(piece, shelf);
    scene.SetActive(deep, true);
    EXPECT_EQ(ticks(), std::vector<std::string>{"deep"});

    scene.RemoveComponent<Ticker>(deep);
    scene.RemoveComponent<Collider>(deep);
    EXPECT_TRUE(ticks().empty());
    EXPECT_TRUE(hit().IsNull());
    scene.AddComponent(piece, Ticker{seen, "piece"});
    EXPECT_EQ(ticks(), std::vector<std::string>{"piece"});
    scene.Destroy(piece);
    EXPECT_TRUE(ticks().empty());

    // A pooled copy: taken, returned with a run-time behaviour dropped, taken again.
    const ObjectId templ = scene.Create("template");
    scene.SetActive(templ, false);
    const ObjectId child = scene.Create("child", templ);
    scene.AddComponent(child, Ticker{seen, "pooled"});
    scene.AddComponent(child, Collider{.layer = "Tile"});
    ObjectPool pool(scene, templ, 1);
    pool.Initialize();
    // Neither the switched-off template nor anything the pool has built so far may tick.
    EXPECT_TRUE(ticks().empty());
    const ObjectId copy = pool.GetObject();
    scene.AddComponent(copy, Ticker{seen, "added"});
    EXPECT_EQ(ticks(), (std::vector<std::string>{"added", "pooled"}));
    // The collider sits on the template's child, so the object hit is the copy of that child and
    // the pooled object is its parent.
    EXPECT_EQ(scene.Parent(hit()), copy);
    pool.ReturnObject(copy);
    EXPECT_TRUE(ticks().empty());
    EXPECT_TRUE(hit().IsNull());
    EXPECT_EQ(pool.GetObject(), copy);
    EXPECT_EQ(ticks(), std::vector<std::string>{"pooled"});
    EXPECT_EQ(scene.Parent(hit()), copy);
}

}  // namespace
}  // namespace cf::scene
