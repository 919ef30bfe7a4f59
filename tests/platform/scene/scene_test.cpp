#include "platform/scene/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/components.h"

namespace cf::scene {
namespace {

using Journal = std::vector<std::string>;

// A behaviour that writes its hook calls into a journal shared by all copies.
struct Probe {
    std::shared_ptr<Journal> journal;
    // Follows the prefix in each entry: "+mid" means enabled, "-mid" disabled and "umid" updated.
    std::string tag;

    void OnEnable(Scene&, ObjectId) { journal->push_back("+" + tag); }
    void OnDisable(Scene&, ObjectId) { journal->push_back("-" + tag); }
    void Update(Scene&, ObjectId, float) { journal->push_back("u" + tag); }
};

// Destroys its own object in the middle of an update pass, so components after it on that object
// must not be updated any more.
struct SelfDestruct {
    void Update(Scene& scene, ObjectId self, float) { scene.Destroy(self); }
};

// Removes itself while its own OnDisable is still running.
struct Remover {
    void OnDisable(Scene& scene, ObjectId self) { scene.RemoveComponent<Remover>(self); }
};

// Compares with a tolerance because rotations go through floating-point trigonometry, where 90
// degrees need not give exact zeros.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(Scene, StaleHandlesAreDetectedAndNeverReachTheNewObject) {
    Scene scene;
    const ObjectId parent = scene.Create("parent");
    const ObjectId child = scene.Create("child", parent);
    scene.AddComponent(child, Sprite{.sprite = "tile_red"});
    scene.Destroy(parent);
    EXPECT_FALSE(scene.IsAlive(child));

    const ObjectId reused = scene.Create("reused");
    // The new object takes one of the two freed slots, so its index equals an old one. The
    // inequalities below can hold only because an id carries more than its index.
    EXPECT_TRUE(reused.index == parent.index || reused.index == child.index);
    EXPECT_NE(reused, parent);
    EXPECT_NE(reused, child);
    EXPECT_EQ(scene.GetComponent<Sprite>(child), nullptr);
    EXPECT_EQ(scene.Name(parent), "");
    EXPECT_EQ(scene.ObjectCount(), 1u);

    // Changes through stale ids log one error each. The last check of the test shows that
    // switching off the old child did not switch off the new object, even if it now sits in the
    // same slot.
    log::Capture capture;
    scene.SetActive(child, false);
    scene.AddComponent(parent, Label{});
    EXPECT_EQ(capture.ErrorCount(), 2);
    EXPECT_NE(capture.Text().find(ToString(child)), std::string::npos);
    EXPECT_NE(capture.Text().find("cf::scene::Label"), std::string::npos);
    EXPECT_TRUE(scene.ActiveSelf(reused));
}

TEST(Scene, WorldPlacementGoesThroughRotatedScaledParents) {
    Scene scene;
    const ObjectId board = scene.Create("board");
    scene.SetLocalTransform(
        board, {.localPosition = {10, 0, 1}, .localRotation = 90, .localScale = {2, 2, 1}});
    const ObjectId tile = scene.Create("tile", board);
    scene.SetLocalPosition(tile, {1, 0, 0});
    // Scale, then rotation, then translation: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
    // 2) and moves by (10, 0) to (10, 2). The z value is the board's 1.
    ExpectNear(scene.WorldPosition(tile), {10, 2, 1});
    EXPECT_FLOAT_EQ(scene.WorldScale(tile).x, 2);

    scene.SetWorldPosition(tile, {10, 4, 1});
    // The inverse path: the offset from the board is (0, 4), which turns back to (4, 0) and halves
    // to (2, 0).
    ExpectNear(scene.LocalPosition(tile), {2, 0, 0});

    // With no parent left, the tile's local values must take over the scale 2 and rotation 90 it
    // used to inherit.
    scene.SetParent(tile, kNullObject, /*keepWorld=*/true);
    ExpectNear(scene.WorldPosition(tile), {10, 4, 1});
    EXPECT_FLOAT_EQ(scene.LocalScale(tile).x, 2);
    EXPECT_FLOAT_EQ(scene.LocalRotation(tile), 90);

    // Without keepWorld the local values stay and the object jumps: local (10, 4, 1) under the
    // board now means world (2, 20, 2).
    scene.SetParent(tile, board, /*keepWorld=*/false);
    ExpectNear(scene.LocalPosition(tile), {10, 4, 1});
    EXPECT_EQ(scene.Children(board).size(), 1u);
    EXPECT_EQ(scene.Roots().size(), 1u);

    log::Capture capture;
    // Putting the board under its own child would close a loop, so the call logs an error and
    // leaves the tree as it was.
    scene.SetParent(board, tile);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_EQ(scene.Parent(tile), board);
}

// World placements are cached: every change above an object must reach it, however deep, and
// reading an object first must not leave a stale value for its children.
TEST(Scene, WorldPlacementFollowsEveryChangeAboveIt) {
    Scene scene;
    const ObjectId board = scene.Create("board");
    const ObjectId column = scene.Create("column", board);
    const ObjectId tile = scene.Create("tile", column);
    scene.SetLocalPosition(tile, {1, 0, 0});
    scene.AddComponent(tile, Collider{.layer = "Tile", .width = 0.5f, .height = 0.5f});
    ExpectNear(scene.WorldPosition(tile), {1, 0, 0});

    scene.SetLocalPosition(board, {0, 5, 0});
    ExpectNear(scene.WorldPosition(column), {0, 5, 0});
    ExpectNear(scene.WorldPosition(tile), {1, 5, 0});
    scene.SetLocalRotation(column, 90);
    // The tile's offset (1, 0) turns to (0, 1) and is added to the board's (0, 5).
    ExpectNear(scene.WorldPosition(tile), {0, 6, 0});
    scene.SetLocalScale(board, {2, 2, 1});
    // The board's scale also stretches what lies below the column: (0, 1) becomes (0, 2), so y is
    // 5 + 2 = 7.
    ExpectNear(scene.WorldPosition(tile), {0, 7, 0});
    scene.SetLocalTransform(column, {});
    ExpectNear(scene.WorldPosition(tile), {2, 5, 0});
    // World (10, 5) under a board at (0, 5) with scale 2 is stored as local (5, 0). The tile
    // follows at (5 + 1) * 2 = 12.
    scene.SetWorldPosition(column, {10, 5, 0});
    ExpectNear(scene.WorldPosition(tile), {12, 5, 0});
    EXPECT_EQ(scene.OverlapPoint({12, 5, 0}, "Tile"), tile);

    const ObjectId other = scene.Create("other");
    scene.SetLocalPosition(other, {-3, 0, 0});
    // Leaving the board also drops its scale of 2, so the tile's x becomes -3 + 5 + 1 = 3. The
    // point test must then hit the new place and miss the old one.
    scene.SetParent(column, other, /*keepWorld=*/false);
    ExpectNear(scene.WorldPosition(tile), {3, 0, 0});  // the column keeps its local (5, 0)
    EXPECT_EQ(scene.OverlapPoint({3, 0, 0}, "Tile"), tile);
    EXPECT_TRUE(scene.OverlapPoint({12, 5, 0}, "Tile").IsNull());
}

// The point test skips colliders by distance first; points just inside stretched, turned or
// flattened shapes must still hit.
TEST(Scene, OverlapPointReachesTheEdgesOfScaledAndRotatedShapes) {
    struct Case {
        const char* name;
        Collider collider;
        Transform transform;
        Vec3 localPoint;  // in the collider's own space
    };
    // A box reaches half its size from the centre, so 0.99 and 0.49 lie just inside a 2 by 1 box.
    // With the parent's scale the tall circle's point is 0.49 * 4 * 1.5 = 2.94 from the centre
    // while its x scale is only 0.15, so a skip distance taken from x would lose it. In the
    // flattened box, x scale 0 folds local x 40 onto the centre line, and only y decides.
    const Case cases[] = {
        {"stretched box corner",
         {.width = 2, .height = 1},
         {.localPosition = {}, .localScale = {3, 1, 1}},
         {0.99f, 0.49f, 0}},
        {"turned box corner",
         {.width = 2, .height = 1},
         {.localPosition = {5, 5, 0}, .localRotation = 30, .localScale = {2, 0.5f, 1}},
         {-0.99f, 0.49f, 0}},
        {"tall circle",
         {.shape = ColliderShape::Circle, .radius = 0.5f},
         {.localPosition = {}, .localScale = {0.1f, 4, 1}},
         {0, 0.49f, 0}},
        {"flattened box",
         {.width = 1, .height = 1},
         {.localPosition = {}, .localScale = {0, 1, 1}},
         {40, 0.4f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        const ObjectId parent = scene.Create("parent");
        // Adds inherited scale, so looking at the shape's local scale alone is not enough.
        scene.SetLocalScale(parent, {1.5f, 1.5f, 1});
        const ObjectId shape = scene.Create("shape", parent);
        scene.SetLocalTransform(shape, c.transform);
        scene.AddComponent(shape, c.collider);
        // The probe, a child of the shape, lets the scene turn the local point into a world point.
        const ObjectId probe = scene.Create("probe", shape);
        scene.SetLocalPosition(probe, c.localPoint);
        EXPECT_EQ(scene.OverlapPoint(scene.WorldPosition(probe)), shape);
    }
}

TEST(Scene, ActivationHooksFollowTheHierarchyState) {
    Scene scene;
    auto journal = std::make_shared<Journal>();
    const ObjectId root = scene.Create("root");
    const ObjectId mid = scene.Create("mid", root);
    const ObjectId leaf = scene.Create("leaf", mid);
    const ObjectId off = scene.Create("off", root);
    // Switched off before its Probe is added, so the first journal has no "+off".
    scene.SetActive(off, false);
    scene.AddComponent(mid, Probe{journal, "mid"});
    scene.AddComponent(leaf, Probe{journal, "leaf"});
    scene.AddComponent(off, Probe{journal, "off"});
    EXPECT_EQ(*journal, (Journal{"+mid", "+leaf"}));

    journal->clear();
    scene.SetActive(root, false);
    scene.SetActive(off, true);  // parent still off: no change in the hierarchy
    EXPECT_EQ(*journal, (Journal{"-mid", "-leaf"}));
    EXPECT_FALSE(scene.ActiveInHierarchy(off));

    journal->clear();
    // Enabling runs parent before child. The object "off" joins now, because its own flag was set
    // while the root was still inactive.
    scene.SetActive(root, true);
    scene.Update(0.016f);
    EXPECT_EQ(*journal, (Journal{"+mid", "+leaf", "+off", "umid", "uleaf", "uoff"}));

    journal->clear();
    // Destroying an object disables its whole subtree, and removing a component from an active
    // object disables that component. The update that follows therefore has nothing to add.
    scene.Destroy(mid);
    scene.RemoveComponent<Probe>(off);
    scene.Update(0.016f);
    EXPECT_EQ(*journal, (Journal{"-mid", "-leaf", "-off"}));
}

// The order of Update calls is worked out again only after a change that can alter it; each
// change below must show in the very next Update.
TEST(Scene, UpdateOrderFollowsEveryChangeBetweenFrames) {
    Scene scene;
    auto journal = std::make_shared<Journal>();
    const ObjectId a = scene.Create("a");
    const ObjectId b = scene.Create("b");
    const ObjectId c = scene.Create("c", a);
    scene.AddComponent(a, Probe{journal, "a"});
    scene.AddComponent(b, Probe{journal, "b"});
    scene.AddComponent(c, Probe{journal, "c"});
    const auto frame = [&] {
        journal->clear();
        scene.Update(0.016f);
        return *journal;
    };
    // The order is depth-first through the tree: c was created last but comes before b, as it is a
    // child of a. The second frame repeats the check with nothing changed.
    EXPECT_EQ(frame(), (Journal{"ua", "uc", "ub"}));
    EXPECT_EQ(frame(), (Journal{"ua", "uc", "ub"}));

    scene.SetParent(c, b);
    EXPECT_EQ(frame(), (Journal{"ua", "ub", "uc"}));
    // Switching b off also silences its child c.
    scene.SetActive(b, false);
    EXPECT_EQ(frame(), Journal{"ua"});
    scene.SetActive(b, true);
    scene.SetParent(b, a);
    EXPECT_EQ(frame(), (Journal{"ua", "ub", "uc"}));
    // The new component still runs first, since its object's place in the tree decides and not
    // when the component was added.
    scene.RemoveComponent<Probe>(a);
    scene.AddComponent(a, Probe{journal, "a2"});
    const ObjectId d = scene.Create("d");
    scene.AddComponent(d, Probe{journal, "d"});
    EXPECT_EQ(frame(), (Journal{"ua2", "ub", "uc", "ud"}));
    scene.Destroy(b);
    EXPECT_EQ(frame(), (Journal{"ua2", "ud"}));
}

// Switches its target on during its next Update once armed.
struct Reviver {
    ObjectId target;
    bool armed = false;
    void Update(Scene& scene, ObjectId, float) {
        if (armed) {
            scene.SetActive(target, true);
            armed = false;
        }
    }
};

// Objects that leave and come back (pooled effects) keep their place in the order, whatever the
// order they come back in; one switched on during a pass runs in it only if it was live when
// the order was last worked out, as before the order was kept across returns.
TEST(Scene, ReturningBehavioursKeepTheirPlaceAndTheirPassStartRule) {
    Scene scene;
    auto journal = std::make_shared<Journal>();
    const ObjectId reviver = scene.Create("reviver");
    const ObjectId pool = scene.Create("pool");
    std::vector<ObjectId> effects;
    for (const char* tag : {"p1", "p2", "p3"}) {
        effects.push_back(scene.Create(tag, pool));
        scene.AddComponent(effects.back(), Probe{journal, tag});
    }
    scene.AddComponent(reviver, Reviver{effects[1]});
    const auto frame = [&] {
        journal->clear();
        scene.Update(0.016f);
        return *journal;
    };
    EXPECT_EQ(frame(), (Journal{"up1", "up2", "up3"}));
    for (ObjectId effect : effects) {
        scene.SetActive(effect, false);
    }
    EXPECT_EQ(frame(), Journal{});
    scene.SetActive(effects[2], true);
    scene.SetActive(effects[0], true);
    EXPECT_EQ(frame(), (Journal{"up1", "up3"}));
    scene.SetActive(effects[1], true);
    EXPECT_EQ(frame(), (Journal{"up1", "up2", "up3"}));

    // p2 left after the order was worked out: it is still in it and runs once revived.
    scene.SetActive(effects[1], false);
    scene.GetComponent<Reviver>(reviver)->armed = true;
    EXPECT_EQ(frame(), (Journal{"+p2", "up1", "up2", "up3"}));
    // The order is worked out again at this pass start (p1 came back), without p2.
    scene.SetActive(effects[1], false);
    scene.SetActive(effects[0], false);
    scene.SetActive(effects[0], true);
    scene.GetComponent<Reviver>(reviver)->armed = true;
    EXPECT_EQ(frame(), (Journal{"+p2", "up1", "up3"}));
    EXPECT_EQ(frame(), (Journal{"up1", "up2", "up3"}));
}

// A behaviour that runs a nested pass once and adds a behaviour during it.
struct NestedPass {
    std::shared_ptr<Journal> journal;
    bool done = false;

    void Update(Scene& scene, ObjectId, float dt) {
        if (done) {
            return;
        }
        // Must be set before the nested Update, which reaches this behaviour again and would
        // otherwise recurse without end.
        done = true;
        scene.AddComponent(scene.Create("late"), Probe{journal, "late"});
        journal->push_back("nested:");
        scene.Update(dt);
        journal->push_back(":nested");
    }
};

TEST(Scene, AnUpdatePassStartedByABehaviourLeavesTheOuterPassIntact) {
    Scene scene;
    auto journal = std::make_shared<Journal>();
    scene.AddComponent(scene.Create("first"), NestedPass{journal});
    scene.AddComponent(scene.Create("second"), Probe{journal, "second"});
    journal->clear();
    scene.Update(0.016f);
    // The nested pass already includes the object added during the outer one, hence "ulate" inside
    // the brackets. The outer pass then goes on with the list it started with: "second" runs
    // again, "late" does not.
    EXPECT_EQ(*journal, (Journal{"+late", "nested:", "usecond", "ulate", ":nested", "usecond"}));
    journal->clear();
    scene.Update(0.016f);
    EXPECT_EQ(*journal, (Journal{"usecond", "ulate"}));
}

TEST(Scene, HooksMayDestroyOrStripTheirOwnObject) {
    Scene scene;
    auto journal = std::make_shared<Journal>();
    const ObjectId doomed = scene.Create("doomed");
    scene.AddComponent(doomed, SelfDestruct{});
    scene.AddComponent(doomed, Probe{journal, "doomed"});
    const ObjectId survivor = scene.Create("survivor");
    scene.AddComponent(survivor, Probe{journal, "survivor"});
    const ObjectId stripped = scene.Create("stripped");
    scene.AddComponent(stripped, Remover{});
    journal->clear();

    // SelfDestruct was added before the Probe on the same object, so the journal shows "-doomed"
    // but no "udoomed", and the pass still goes on to the survivor.
    scene.Update(0.016f);
    scene.SetActive(stripped, false);
    EXPECT_FALSE(scene.IsAlive(doomed));
    EXPECT_EQ(*journal, (Journal{"-doomed", "usurvivor"}));
    EXPECT_FALSE(scene.HasComponent<Remover>(stripped));
}

TEST(Scene, LookupsSkipInactiveObjectsUnlessAskedAndKeepCreationOrder) {
    Scene scene;
    const ObjectId first = scene.Create("first");
    const ObjectId second = scene.Create("second");
    const ObjectId hidden = scene.Create("hidden", second);
    const ObjectId arrow = scene.Create("Arrow", hidden);
    scene.SetActive(hidden, false);
    scene.AddComponent(first, Sprite{});
    scene.AddComponent(second, Sprite{});
    scene.AddComponent(arrow, Sprite{.sprite = "arrow"});
    scene.Destroy(first);
    const ObjectId third = scene.Create("third");  // reuses first's slot
    scene.AddComponent(third, Sprite{});

    // The third object sits in an older slot but comes last, as creation order counts. The arrow
    // is active itself yet left out, because its parent is hidden.
    EXPECT_EQ(scene.FindObjectsOfType<Sprite>(), (std::vector<ObjectId>{second, third}));
    // A search by name skips inactive objects, while a path from a known parent reaches through
    // them.
    EXPECT_TRUE(scene.FindByName("Arrow").IsNull());
    EXPECT_EQ(scene.FindChild(second, "hidden/Arrow"), arrow);
    EXPECT_TRUE(scene.FindChild(second, "hidden/Nothing").IsNull());

    // The search includes the starting object. Once its own Sprite is gone, the only one left is
    // below the hidden child, so the default search returns null.
    EXPECT_EQ(scene.GetComponentInChildren<Sprite>(second), scene.GetComponent<Sprite>(second));
    scene.RemoveComponent<Sprite>(second);
    EXPECT_EQ(scene.GetComponentInChildren<Sprite>(second), nullptr);
    ASSERT_NE(scene.GetComponentInChildren<Sprite>(second, true), nullptr);
    EXPECT_EQ(scene.GetComponentInChildren<Sprite>(second, true)->sprite, "arrow");
    EXPECT_EQ(scene.GetComponentsInChildren<Sprite>(second, true).size(), 1u);
}

TEST(Scene, OverlapPointPicksTheTopmostColliderOnTheLayer) {
    Scene scene;
    auto make = [&](std::string name, Vec3 at, Collider collider, int sorting) {
        const ObjectId id = scene.Create(std::move(name));
        scene.SetLocalPosition(id, at);
        scene.AddComponent(id, collider);
        scene.AddComponent(id, Sprite{.sortingOrder = sorting});
        return id;
    };
    const ObjectId lower = make("lower", {0, 0, 0}, {.layer = "Tile"}, 0);
    const ObjectId later = make("later", {0.3f, 0, 0}, {.layer = "Tile"}, 0);
    const ObjectId button = make("button", {0, 0, 0}, {.layer = "Button"}, 9);
    const ObjectId diamond = make("diamond", {5, 0, 0}, {.layer = "Tile"}, 0);
    scene.SetLocalRotation(diamond, 45);
    const ObjectId ball = make(
        "ball", {-5, 0, 0}, {.layer = "Tile", .shape = ColliderShape::Circle, .radius = 0.5f}, 0);
    scene.SetLocalScale(ball, {2, 2, 1});

    // Both tiles cover this point with sorting order 0, so the creation order breaks the tie.
    EXPECT_EQ(scene.OverlapPoint({0.2f, 0, 0}, "Tile"), later);    // created later
    EXPECT_EQ(scene.OverlapPoint({0.2f, 0, 0}), button);           // any layer: higher order
    // In the box's own space, turned by 45 degrees, the offset (0.6, 0) becomes about (0.42,
    // -0.42), a hit. The offset (0.45, 0.45) on the next line becomes about (0.64, 0), a miss.
    EXPECT_EQ(scene.OverlapPoint({5.6f, 0, 0}, "Tile"), diamond);  // inside only when turned
    EXPECT_TRUE(scene.OverlapPoint({5.45f, 0.45f, 0}, "Tile").IsNull());
    // Scale 2 makes the radius 1, so an offset of 0.9 hits. The offset (0.8, 0.8) is about 1.13
    // away and misses, though it lies within the circle's bounding square.
    EXPECT_EQ(scene.OverlapPoint({-5.9f, 0, 0}, "Tile"), ball);
    EXPECT_TRUE(scene.OverlapPoint({-5.8f, 0.8f, 0}, "Tile").IsNull());

    // A higher sorting order beats later creation.
    scene.GetComponent<Sprite>(lower)->sortingOrder = 1;
    EXPECT_EQ(scene.OverlapPoint({0.2f, 0, 0}, "Tile"), lower);
    scene.SetActive(lower, false);
    EXPECT_EQ(scene.OverlapPoint({-0.4f, 0, 0}, "Tile"), kNullObject);

    // Colliders that come, go or change between two tests are seen at once.
    scene.SetActive(lower, true);
    EXPECT_EQ(scene.OverlapPoint({-0.4f, 0, 0}, "Tile"), lower);
    scene.RemoveComponent<Collider>(lower);
    EXPECT_EQ(scene.OverlapPoint({-0.4f, 0, 0}, "Tile"), kNullObject);
    scene.AddComponent(lower, Collider{.layer = "Tile"});
    scene.GetComponent<Collider>(later)->layer = "Button";
    EXPECT_EQ(scene.OverlapPoint({0.2f, 0, 0}, "Tile"), lower);
    // A layer changed with nothing else: the next test sees it on its new layer.
    scene.GetComponent<Collider>(later)->layer = "Tile";
    EXPECT_EQ(scene.OverlapPoint({0.7f, 0, 0}, "Tile"), later);
    scene.GetComponent<Collider>(later)->layer = "Button";
    EXPECT_TRUE(scene.OverlapPoint({0.7f, 0, 0}, "Tile").IsNull());
    EXPECT_EQ(scene.OverlapPoint({0.7f, 0, 0}, "Button"), later);
    scene.Destroy(lower);
    // Both "later" and "button" are on this layer here, and sorting order 9 beats 0.
    EXPECT_EQ(scene.OverlapPoint({0.2f, 0, 0}, "Button"), button);
    const ObjectId holder = scene.Create("holder");
    // The holder stands at the origin, so the ball stays where it was and the miss below comes
    // only from the inactive parent.
    scene.SetParent(ball, holder);
    scene.SetActive(holder, false);
    EXPECT_TRUE(scene.OverlapPoint({-5.9f, 0, 0}, "Tile").IsNull());
}

// The point test keeps what it worked out while nothing moves; every move, scale or change of
// the live colliders between two tests must still show in the next one.
TEST(Scene, OverlapPointFollowsChangesBetweenTests) {
    Scene scene;
    const ObjectId board = scene.Create("board");
    std::vector<ObjectId> tiles;
    for (int i = 0; i < 3; ++i) {
        const ObjectId tile = scene.Create("tile", board);
        scene.SetLocalPosition(tile, {static_cast<float>(i), 0, 0});
        scene.AddComponent(tile, Collider{.layer = "Tile", .width = 0.5f, .height = 0.5f});
        tiles.push_back(tile);
    }
    const auto hit = [&](float x, float y) { return scene.OverlapPoint({x, y, 0}, "Tile"); };
    EXPECT_EQ(hit(1, 0), tiles[1]);

    scene.SetLocalPosition(board, {0, 4, 0});  // an ancestor moves
    EXPECT_TRUE(hit(1, 0).IsNull());
    EXPECT_EQ(hit(1, 4), tiles[1]);
    scene.SetLocalScale(board, {3, 3, 1});  // the shapes grow with it
    EXPECT_EQ(hit(3.7f, 4), tiles[1]);
    scene.SetLocalScale(board, {1, 1, 1});
    EXPECT_TRUE(hit(3.7f, 4).IsNull());
    scene.SetWorldPosition(tiles[2], {-5, 4, 0});  // the piece itself
    EXPECT_EQ(hit(-5, 4), tiles[2]);
    EXPECT_TRUE(hit(2, 4).IsNull());

    // Off and on again in another order: each is still found where it is.
    scene.SetActive(tiles[0], false);
    scene.SetActive(tiles[2], false);
    EXPECT_TRUE(hit(-5, 4).IsNull());
    EXPECT_EQ(hit(1, 4), tiles[1]);
    scene.SetActive(tiles[1], false);
    EXPECT_TRUE(hit(1, 4).IsNull());
    scene.SetActive(tiles[2], true);
    scene.SetActive(tiles[0], true);
    EXPECT_EQ(hit(-5, 4), tiles[2]);
    EXPECT_EQ(hit(0, 4), tiles[0]);
    scene.SetActive(tiles[2], false);
    EXPECT_EQ(hit(0, 4), tiles[0]);
    EXPECT_TRUE(hit(-5, 4).IsNull());
}

// Keeps one id inside its own subtree and one outside it.
struct Links {
    ObjectId booster;
    ObjectId board;
    // The remap turns ids inside the copied subtree into those of the copies and returns outside
    // ids unchanged, so both fields can be passed without asking which kind they hold.
    void RemapObjects(const ObjectRemap& remap) {
        booster = remap(booster);
        board = remap(board);
    }
};

TEST(Scene, InstantiateCopiesTheWholeSubtreeAndRemapsInnerLinks) {
    Scene scene;
    const ObjectId board = scene.Create("board");
    const ObjectId library = scene.Create("templates");
    // Keeps the template inactive in the hierarchy while its own flag stays on, so a copy placed
    // under the active board is active at once.
    scene.SetActive(library, false);
    scene.SetLocalPosition(library, {1, 1, 0});
    const ObjectId templ = scene.Create("RedTile", library);
    scene.SetLocalPosition(templ, {4, 4, 0});
    scene.AddComponent(templ, Sprite{.sprite = "tile_red", .sortingOrder = 2});
    const ObjectId booster = scene.Create("Booster", templ);
    scene.SetActive(booster, false);
    scene.Create("Arrow", booster);
    scene.AddComponent(templ, Links{booster, board});

    const ObjectId copy = scene.Instantiate(templ, board);
    EXPECT_TRUE(scene.ActiveInHierarchy(copy));
    EXPECT_EQ(scene.Name(copy), "RedTile");
    EXPECT_EQ(scene.Parent(copy), board);
    // By default the copy keeps the template's local position, so the library's offset of (1, 1)
    // is lost.
    ExpectNear(scene.LocalPosition(copy), {4, 4, 0});
    const ObjectId copiedBooster = scene.FindChild(copy, "Booster");
    ASSERT_FALSE(copiedBooster.IsNull());
    EXPECT_NE(copiedBooster, booster);
    EXPECT_FALSE(scene.ActiveSelf(copiedBooster));
    EXPECT_FALSE(scene.FindChild(copy, "Booster/Arrow").IsNull());
    EXPECT_EQ(scene.GetComponent<Links>(copy)->booster, copiedBooster);
    EXPECT_EQ(scene.GetComponent<Links>(copy)->board, board);

    // The copy has its own component values, so changing them must not reach the template.
    scene.GetComponent<Sprite>(copy)->sortingOrder = 7;
    EXPECT_EQ(scene.GetComponent<Sprite>(templ)->sortingOrder, 2);

    // With keepWorld the library's offset counts: (1, 1) + (4, 4) = (5, 5).
    const ObjectId placed = scene.Instantiate(templ, board, {.keepWorld = true});
    ExpectNear(scene.WorldPosition(placed), {5, 5, 0});

    // Copies do not depend on the template afterwards, but a new copy of a destroyed one gives the
    // null id and one error.
    scene.Destroy(templ);
    EXPECT_EQ(scene.GetComponent<Sprite>(copy)->sprite, "tile_red");
    log::Capture capture;
    EXPECT_TRUE(scene.Instantiate(templ).IsNull());
    EXPECT_EQ(capture.ErrorCount(), 1);
}

}  // namespace
}  // namespace cf::scene
