#include "platform/scene/object_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace cf::scene {
namespace {

struct RunTimeMark {};

// Mirrors a game view: a counter authored at 0 that play changes, and what OnEnable saw.
struct Counter {
    int level = 0;
    std::shared_ptr<std::vector<int>> seenOnEnable;
    void OnEnable(Scene&, ObjectId) { seenOnEnable->push_back(level); }
};

Sprite TileSprite() {
    Sprite sprite;
    sprite.sprite = "tile_red";
    sprite.sortingOrder = 2;
    return sprite;
}

// An inactive tile template: sprite, counter, an inactive "Booster" child holding an "Arrow".
class PoolTest : public ::testing::Test {
protected:
    PoolTest() {
        const ObjectId library = scene.Create("templates");
        scene.SetActive(library, false);
        templ = scene.Create("RedTile", library);
        scene.AddComponent(templ, TileSprite());
        scene.AddComponent(templ, Counter{0, seen});
        const ObjectId booster = scene.Create("Booster", templ);
        scene.SetActive(booster, false);
        scene.Create("Arrow", booster);
    }

    Scene scene;
    ObjectId templ;
    std::shared_ptr<std::vector<int>> seen = std::make_shared<std::vector<int>>();
};

TEST_F(PoolTest, ReusedObjectStartsFromTheAuthoredValues) {
    ObjectPool pool(scene, templ, 0, "RedTiles");
    ObjectPool effects(scene, templ, 0, "Effects");
    const ObjectId tile = pool.GetObject();
    const ObjectId effect = effects.GetObject();

    scene.GetComponent<Sprite>(tile)->sortingOrder = 5;
    scene.GetComponent<Sprite>(tile)->alpha = 0.2f;
    scene.GetComponent<Counter>(tile)->level = 3;
    scene.AddComponent(tile, RunTimeMark{});
    scene.RemoveComponent<Sprite>(tile);
    scene.AddComponent(tile, Sprite{});  // re-added with other values
    scene.Create("Extra", tile);
    scene.SetParent(effect, tile);
    scene.SetActive(scene.FindChild(tile, "Booster"), true);
    scene.Destroy(scene.FindChild(tile, "Booster/Arrow"));
    scene.SetLocalScale(tile, {3, 3, 1});
    scene.SetParent(tile, kNullObject);

    pool.ReturnObject(tile);
    EXPECT_FALSE(scene.ActiveSelf(tile));
    EXPECT_EQ(scene.Parent(tile), pool.Root());
    EXPECT_FALSE(scene.HasComponent<RunTimeMark>(tile));
    EXPECT_TRUE(scene.FindChild(tile, "Extra").IsNull());
    EXPECT_EQ(scene.Parent(effect), effects.Root());  // a pooled child goes home, not away
    EXPECT_EQ(effects.StackedCount(), 1u);

    seen->clear();
    ASSERT_EQ(pool.GetObject(), tile);
    EXPECT_EQ(*seen, std::vector<int>{0});
    const Sprite* sprite = scene.GetComponent<Sprite>(tile);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->sprite, "tile_red");
    EXPECT_EQ(sprite->sortingOrder, 2);
    EXPECT_FLOAT_EQ(sprite->alpha, 1.0f);
    EXPECT_FALSE(scene.ActiveSelf(scene.FindChild(tile, "Booster")));
    EXPECT_FALSE(scene.FindChild(tile, "Booster/Arrow").IsNull());
    EXPECT_EQ(scene.Children(tile).size(), 1u);
    EXPECT_FLOAT_EQ(scene.LocalScale(tile).x, 1.0f);
    ASSERT_TRUE(scene.HasComponent<PooledObject>(tile));
    EXPECT_EQ(scene.GetComponent<PooledObject>(tile)->Pool, pool.Root());
}

// Restoring skips objects that neither the copy nor the template changed since they last
// matched: every kind of change must still count, on the copy while it is stacked and on the
// template after the copy was made.
TEST_F(PoolTest, ChangesWhileStackedOrToTheTemplateAreUndoneOnTake) {
    scene.AddComponent(scene.FindChild(templ, "Booster/Arrow"), TileSprite());
    ObjectPool pool(scene, templ, 1, "RedTiles");
    pool.Initialize();
    const ObjectId tile = pool.GetObject();
    pool.ReturnObject(tile);
    const ObjectId booster = scene.FindChild(tile, "Booster");
    const ObjectId arrow = scene.FindChild(tile, "Booster/Arrow");

    // Each object sees one kind of change only.
    scene.GetComponentInChildren<Sprite>(booster, true)->alpha = 0.5f;
    scene.SetName(booster, "Renamed");
    scene.GetComponent<Counter>(tile)->level = 7;
    scene.AddComponent(scene.FindChild(templ, "Booster"), Label{.text = "x"});
    scene.GetComponent<Sprite>(templ)->sortingOrder = 9;

    ASSERT_EQ(pool.GetObject(), tile);
    EXPECT_FLOAT_EQ(scene.GetComponent<Sprite>(arrow)->alpha, 1.0f);
    EXPECT_EQ(scene.Name(booster), "Booster");
    EXPECT_EQ(scene.GetComponent<Counter>(tile)->level, 0);
    EXPECT_EQ(scene.GetComponent<Sprite>(tile)->sortingOrder, 9);
    ASSERT_NE(scene.GetComponent<Label>(booster), nullptr);
    EXPECT_EQ(scene.GetComponent<Label>(booster)->text, "x");
    EXPECT_EQ(scene.GetComponent<PooledObject>(tile)->Pool, pool.Root());

    // Moved while out, then back untouched: the next take still starts from the template.
    scene.SetLocalPosition(arrow, {1, 2, 0});
    pool.ReturnObject(tile);
    ASSERT_EQ(pool.GetObject(), tile);
    EXPECT_FLOAT_EQ(scene.LocalPosition(arrow).x, 0.0f);
}

// A restore walks only the parts of a copy that changed: a change deep in an active copy must
// still reach it, however many round trips the copy made before.
TEST_F(PoolTest, ChangesDeepInsideAnActiveCopyAreUndoneOnReturn) {
    const ObjectId piece = scene.Create("Piece", scene.Parent(templ));
    const ObjectId glow = scene.Create("Glow", piece);
    scene.AddComponent(scene.Create("Spark", glow), TileSprite());
    ObjectPool pool(scene, piece, 1, "Pieces");
    pool.Initialize();
    ObjectId copy = pool.GetObject();
    pool.ReturnObject(copy);
    copy = pool.GetObject();
    const ObjectId spark = scene.FindChild(copy, "Glow/Spark");
    ASSERT_TRUE(scene.ActiveInHierarchy(spark));

    scene.GetComponent<Sprite>(spark)->alpha = 0.25f;
    scene.SetLocalPosition(spark, {4, 5, 0});
    scene.Create("Extra", scene.FindChild(copy, "Glow"));
    scene.SetLocalPosition(copy, {7, 7, 0});
    pool.ReturnObject(copy);

    ASSERT_EQ(pool.GetObject(), copy);
    EXPECT_FLOAT_EQ(scene.GetComponent<Sprite>(spark)->alpha, 1.0f);
    EXPECT_FLOAT_EQ(scene.LocalPosition(spark).x, 0.0f);
    EXPECT_EQ(scene.Children(scene.FindChild(copy, "Glow")).size(), 1u);

    // Only the root moves this time; the next change below is still seen.
    scene.SetLocalPosition(copy, {1, 1, 0});
    pool.ReturnObject(copy);
    ASSERT_EQ(pool.GetObject(), copy);
    scene.SetActive(spark, false);
    pool.ReturnObject(copy);
    ASSERT_EQ(pool.GetObject(), copy);
    EXPECT_TRUE(scene.ActiveSelf(spark));
}

// Keeps a child's id, which a copy must point at its own child.
struct ChildLink {
    ObjectId child;
    void RemapObjects(const ObjectRemap& remap) { child = remap(child); }
};

// A copy that made several round trips reuses the pairs of its last restore; whatever changes
// the structure below it, on either side, must still be seen.
TEST_F(PoolTest, ARoundTripAfterAStructureChangeRestoresAndRelinksTheChildren) {
    const ObjectId piece = scene.Create("Piece", scene.Parent(templ));
    const ObjectId glow = scene.Create("Glow", piece);
    scene.AddComponent(glow, TileSprite());
    scene.AddComponent(piece, ChildLink{glow});
    ObjectPool pool(scene, piece, 1, "Pieces");
    pool.Initialize();
    const ObjectId copy = pool.GetObject();
    for (int trip = 0; trip < 2; ++trip) {
        scene.SetLocalPosition(copy, {1, 0, 0});
        pool.ReturnObject(copy);
        ASSERT_EQ(pool.GetObject(), copy);
    }
    const auto linkedChild = [&] {
        const ObjectId child = scene.GetComponent<ChildLink>(copy)->child;
        EXPECT_EQ(scene.Parent(child), copy);
        return child;
    };

    scene.Destroy(scene.FindChild(copy, "Glow"));
    pool.ReturnObject(copy);
    ASSERT_EQ(pool.GetObject(), copy);
    ASSERT_FALSE(scene.FindChild(copy, "Glow").IsNull());
    EXPECT_EQ(linkedChild(), scene.FindChild(copy, "Glow"));

    // The template changes below its root after the copy's last restore.
    scene.GetComponent<Sprite>(glow)->sortingOrder = 11;
    scene.Create("Spark", piece);
    pool.ReturnObject(copy);
    ASSERT_EQ(pool.GetObject(), copy);
    EXPECT_EQ(scene.GetComponent<Sprite>(scene.FindChild(copy, "Glow"))->sortingOrder, 11);
    EXPECT_FALSE(scene.FindChild(copy, "Spark").IsNull());
    EXPECT_EQ(linkedChild(), scene.FindChild(copy, "Glow"));
}

// Changes its own fields from its hooks and its Update, not through the scene's accessors.
struct SelfCounting {
    int enables = 0;
    int ticks = 0;
    void OnEnable(Scene&, ObjectId) { ++enables; }
    void Update(Scene&, ObjectId, float) { ++ticks; }
};

// A restore puts back only values changed since the copy last matched, and a take after an
// untouched stack skips the restore: what a behaviour does to itself, and a template moved by
// its parent while the copy sat stacked, must still be seen.
TEST_F(PoolTest, SelfChangedValuesAndAMovedTemplateAreSeenByTheNextTake) {
    scene.AddComponent(templ, SelfCounting{});
    ObjectPool pool(scene, templ, 1, "RedTiles");
    pool.Initialize();
    const ObjectId tile = pool.GetObject();
    scene.Update(0.016f);
    scene.Update(0.016f);
    pool.ReturnObject(tile);
    ASSERT_EQ(pool.GetObject(), tile);
    EXPECT_EQ(scene.GetComponent<SelfCounting>(tile)->ticks, 0);
    EXPECT_EQ(scene.GetComponent<SelfCounting>(tile)->enables, 1);
    EXPECT_EQ(scene.GetComponent<Counter>(tile)->level, 0);

    pool.ReturnObject(tile);
    scene.SetLocalPosition(scene.Parent(templ), {3, -2, 0});
    ASSERT_EQ(pool.GetObject(), tile);
    EXPECT_FLOAT_EQ(scene.WorldPosition(tile).x, 3.0f);
    EXPECT_FLOAT_EQ(scene.WorldPosition(tile).y, -2.0f);
    pool.ReturnObject(tile);
    ASSERT_EQ(pool.GetObject(), tile);
    EXPECT_FLOAT_EQ(scene.WorldPosition(tile).x, 3.0f);
}

TEST_F(PoolTest, StackGrowsByInitialSizeAndNeverHoldsAnObjectTwice) {
    ObjectPool pool(scene, templ, 3, "RedTiles");
    pool.Initialize();
    pool.Initialize();
    EXPECT_EQ(pool.StackedCount(), 6u);
    EXPECT_EQ(pool.ActiveCount(), 0);

    const ObjectId a = pool.GetObject();
    pool.ReturnObject(a);
    pool.ReturnObject(a);
    EXPECT_EQ(pool.StackedCount(), 6u);

    std::vector<ObjectId> taken;
    for (int i = 0; i < 8; ++i) {
        taken.push_back(pool.GetObject());  // the last two are made on demand
    }
    std::sort(taken.begin(), taken.end(), [](ObjectId x, ObjectId y) { return x.index < y.index; });
    EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end());
    EXPECT_EQ(pool.ActiveCount(), 8);
    EXPECT_EQ(pool.StackedCount(), 0u);

    scene.Create("NotPooled", pool.Root());
    pool.Reset();
    EXPECT_EQ(pool.ActiveCount(), 1);  // only the object the pool did not make
    EXPECT_EQ(pool.StackedCount(), 8u);
}

TEST_F(PoolTest, ForeignAndDestroyedObjectsAreRefusedWithAnError) {
    ObjectPool pool(scene, templ, 0, "RedTiles");
    const ObjectId stranger = scene.Create("stranger");
    const ObjectId doomed = pool.GetObject();
    pool.ReturnObject(doomed);
    scene.Destroy(doomed);

    log::Capture capture;
    pool.ReturnObject(stranger);
    EXPECT_FALSE(scene.ActiveSelf(stranger));
    EXPECT_EQ(pool.StackedCount(), 1u);
    EXPECT_NE(pool.GetObject(), doomed);  // the destroyed one is skipped
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_NE(capture.Text().find("stranger"), std::string::npos);
}

TEST_F(PoolTest, AutoKillPooledReturnsItsObjectAfterTheDelay) {
    scene.AddComponent(templ, AutoKillPooled{});
    ObjectPool pool(scene, templ, 0, "Sparkles");
    const ObjectId effect = pool.GetObject();
    scene.Update(1.0f);
    scene.Update(0.99f);
    EXPECT_TRUE(scene.ActiveSelf(effect));
    scene.Update(0.01f);
    EXPECT_FALSE(scene.ActiveSelf(effect));
    EXPECT_EQ(pool.StackedCount(), 1u);

    ASSERT_EQ(pool.GetObject(), effect);
    scene.Update(1.5f);
    EXPECT_TRUE(scene.ActiveSelf(effect));  // the clock started again on activation
    scene.Update(60.0f);
    EXPECT_FALSE(scene.ActiveSelf(effect));
    EXPECT_EQ(pool.StackedCount(), 1u);
}

TEST_F(PoolTest, PoolAndSceneMayGoAwayInEitherOrder) {
    auto pool = std::make_unique<ObjectPool>(scene, templ, 2, "RedTiles");
    pool->Initialize();
    const ObjectId root = pool->Root();
    pool.reset();
    EXPECT_FALSE(scene.IsAlive(root));

    auto orphan = std::make_unique<Scene>();
    const ObjectId otherTemplate = orphan->Create("t");
    ObjectPool outliving(*orphan, otherTemplate, 1, "Outliving");
    outliving.Initialize();
    orphan.reset();
    EXPECT_TRUE(outliving.GetObject().IsNull());
}

}  // namespace
}  // namespace cf::scene
