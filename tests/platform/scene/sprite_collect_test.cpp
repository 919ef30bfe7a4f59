/*
 * Builds small scenes of sprites and labels and checks the flat draw lists collected from them:
 * what is left out, in what order the rest comes, and how parent transforms and alpha are folded
 * into an entry. Sprites and texts come from separate calls, but their sort keys are comparable,
 * which ties a label to the sprite on its own object.
 */
#include "platform/scene/sprite_collect.h"

#include <gtest/gtest.h>

#include "platform/scene/components.h"

namespace cf::scene {
namespace {

Sprite Named(std::string name, int sortingOrder, DrawSpace space = DrawSpace::World) {
    Sprite sprite;
    sprite.sprite = std::move(name);
    sprite.sortingOrder = sortingOrder;
    sprite.space = space;
    return sprite;
}

TEST(CollectSprites, PlacesThroughParentsAndSortsByOrderThenCreation) {
    Scene scene;
    const ObjectId board = scene.Create("board");
    // The negative x scale mirrors the board. A child of width 1 must come out as width 2 with
    // flipX set, not as width -2.
    scene.SetLocalTransform(
        board, {.localPosition = {10, 0, 0}, .localRotation = 30, .localScale = {-2, 2, 1}});
    const ObjectId upper = scene.Create("upper", board);
    Sprite faded = Named("upper", 1);
    faded.width = 1.0f;
    faded.height = 0.5f;
    faded.color.a = 0.8f;
    faded.alpha = 0.5f;
    scene.AddComponent(upper, faded);
    const ObjectId lower = scene.Create("lower", board);
    scene.AddComponent(lower, Named("lower", 0));
    const ObjectId later = scene.Create("later");
    scene.AddComponent(later, Named("later", 1));
    const ObjectId hud = scene.Create("hud");
    scene.AddComponent(hud, Named("hud", -5, DrawSpace::Canvas));
    // The sprite's own object stays active; its parent being switched off is what keeps it out of
    // the list.
    scene.AddComponent(scene.Create("hidden", scene.Create("off")), Named("hidden", 0));
    scene.SetActive(scene.FindByName("off"), false);
    const ObjectId invisible = scene.Create("invisible");
    scene.AddComponent(invisible, Named("invisible", 0))->visible = false;

    std::vector<SpriteDraw> draws{SpriteDraw{}};  // stale content is replaced
    CollectSprites(scene, draws);
    ASSERT_EQ(draws.size(), 4u);
    // Draw space decides first, then sortingOrder, then creation: hud comes last in spite of its
    // -5 because it is on the canvas, and upper precedes later because both have 1 and upper was
    // created first.
    EXPECT_EQ(draws[0].sprite, "lower");
    EXPECT_EQ(draws[1].sprite, "upper");
    EXPECT_EQ(draws[2].sprite, "later");
    EXPECT_EQ(draws[3].sprite, "hud");
    EXPECT_EQ(draws[3].space, DrawSpace::Canvas);

    const SpriteDraw& d = draws[1];
    EXPECT_FLOAT_EQ(d.x, 10);
    EXPECT_FLOAT_EQ(d.width, 2);
    EXPECT_FLOAT_EQ(d.height, 1);
    EXPECT_FLOAT_EQ(d.rotationDegrees, 30);
    // The colour's own alpha of 0.8 times the sprite's alpha of 0.5.
    EXPECT_FLOAT_EQ(d.color.a, 0.4f);
    EXPECT_TRUE(d.flipX);
    // Both have sortingOrder 1, so the key itself has to contain the tie-break.
    EXPECT_LT(draws[1].order, draws[2].order);
}

TEST(CollectTexts, ShareTheSortKeyOfTheirObjectsSprite) {
    Scene scene;
    const ObjectId button = scene.Create("button");
    scene.SetLocalScale(button, {1, 3, 1});
    scene.AddComponent(button, Named("button", 4));
    Label label;
    label.text = "Play";
    label.sortingOrder = 4;
    label.alpha = 0.5f;
    label.alignment = TextAlign::Right;
    scene.AddComponent(button, label);

    std::vector<SpriteDraw> sprites;
    std::vector<TextDraw> texts;
    CollectSprites(scene, sprites);
    CollectTexts(scene, texts);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Play");
    EXPECT_EQ(texts[0].order, sprites[0].order);
    // The size follows the y scale of 3; the x scale of 1 would give a different figure.
    EXPECT_FLOAT_EQ(texts[0].size, 3);
    EXPECT_FLOAT_EQ(texts[0].color.a, 0.5f);
    EXPECT_EQ(texts[0].align, 1);
}

}  // namespace
}  // namespace cf::scene
