/*
 * Builds the sprites and images of a level's backdrop once, all hidden, then chooses what they
 * show from the level number. Start turns the number into a chapter index, gives the world sprites
 * that chapter's pictures and switches on the characters. Fit sizes and centres the backdrop on
 * the camera. Start and Fit write different fields of the backdrop's Sprite, so they can run in
 * either order and be repeated.
 */
#include "play/background_changer.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/components.h"
#include "ui/elements.h"
#include "ui/rect_transform.h"

namespace cf::play {
namespace {

constexpr int kChapters = 10;
constexpr int kBackgroundOrder = -100;
constexpr int kBoardFrameOrder = -90;
constexpr int kTableOrder = -80;
// Under the interface; the characters never share room with it.
constexpr int kCharacterOrder = 25;
// The authored backdrop's size in world units at its reference fit.
constexpr float kPictureWidth = 1280.0f;
constexpr float kPictureHeight = 1920.0f;

scene::ObjectId WorldSprite(scene::Scene& scene, std::string name, scene::ObjectId root,
                            int order) {
    const scene::ObjectId id = scene.Create(std::move(name), root);
    scene.AddComponent(id, scene::Sprite{.sortingOrder = order, .visible = false});
    return id;
}

// Sitting on the counter in a bottom corner (`side` -1 left, 1 right), clear of the powerup bar
// on the narrowest screen; the band under a nine-row board is about 160 units high on the
// shortest screens.
scene::ObjectId Character(scene::Scene& scene, std::string name, scene::ObjectId canvas,
                          const std::string& sprite, ui::Vec2 size, float side) {
    const float anchorX = side < 0.0f ? 0.0f : 1.0f;
    // The offset points inward from the anchored corner. For a 130 by 156 character, side -1 gives
    // x = 65 + 24 = 89 and side 1 gives x = -89; y is 78 + 2 = 80 for both.
    const ui::Vec2 position{-side * (size.x * 0.5f + 24.0f), size.y * 0.5f + 2.0f};
    const scene::ObjectId id = ui::CreateImage(
        scene, std::move(name), canvas, ui::RectTransform::Fixed(size, position, {anchorX, 0.0f}),
        ui::Image{.sprite = sprite, .sortingOrder = kCharacterOrder, .raycastTarget = false});
    // Stays off until Start knows the chapter and so which characters belong to it.
    scene.SetActive(id, false);
    return id;
}

}  // namespace

BackgroundChanger::Looks BackgroundChanger::DefaultLooks() {
    Looks looks;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        // Picture names count from 1 and the list from 0, so chapter 1's picture sits at index 0.
        looks.backgroundList.push_back("backdrop_chapter" + std::to_string(chapter));
        looks.boardList.emplace_back();
    }
    looks.dog = "dog_sitting";
    looks.cat = "cat_sitting";
    looks.elephant = "elephant_sitting";
    return looks;
}

BackgroundChanger::BackgroundChanger(scene::Scene& scene, scene::ObjectId root,
                                     scene::ObjectId canvas, Looks looks)
    : scene_(scene), looks_(std::move(looks)) {
    background = WorldSprite(scene, "Background", root, kBackgroundOrder);
    board = WorldSprite(scene, "BoardFrame", root, kBoardFrameOrder);
    table = WorldSprite(scene, "Table", root, kTableOrder);
    // The characters read looks_, because the parameter `looks` was moved from in the initialiser
    // list.
    dog = Character(scene, "Dog", canvas, looks_.dog, {130.0f, 156.0f}, -1.0f);
    cat = Character(scene, "Cat", canvas, looks_.cat, {130.0f, 156.0f}, 1.0f);
    elephant = Character(scene, "Elephant", canvas, looks_.elephant, {140.0f, 140.0f}, 1.0f);
}

void BackgroundChanger::Start(int levelNumber) {
    const int chapters = static_cast<int>(looks_.backgroundList.size());
    // With no backdrops the clamp below would get an upper bound of -1 under its lower bound of 0,
    // so this case leaves before it.
    if (chapters == 0) {
        log::Error("BackgroundChanger: no backdrops to choose from");
        return;
    }
    // Levels count from 1: 20 gives 19 / 20 = 0 and 21 gives 20 / 20 = 1. With ten chapters, level
    // 205 gives 10 and is held at 9.
    chapter_ = std::clamp((levelNumber - 1) / kLevelsPerChapter, 0, chapters - 1);
    const auto k = static_cast<std::size_t>(chapter_);
    Show(background, looks_.backgroundList[k]);
    // boardList may be shorter than backgroundList; a chapter without an entry hides the frame
    // just as an empty name does.
    Show(board, k < looks_.boardList.size() ? looks_.boardList[k] : std::string());
    Show(table, looks_.table);
    scene_.SetActive(dog, true);
    // Both are set on each call, so a later Start for another chapter also switches off the one
    // shown before.
    scene_.SetActive(elephant, chapter_ % 2 == 0);
    scene_.SetActive(cat, chapter_ % 2 == 1);
}

void BackgroundChanger::Fit(const render::Camera& camera) {
    scene::Sprite* sprite = scene_.GetComponent<scene::Sprite>(background);
    if (sprite == nullptr) {
        return;
    }
    // The larger ratio covers the view and the smaller would leave bars. A view of 1440 by 1920
    // gives max(1.125, 1) = 1.125, so the picture becomes 1440 by 2160 and 240 units of its height
    // fall outside.
    const float scale =
        std::max(camera.VisibleWidth() / kPictureWidth, camera.VisibleHeight() / kPictureHeight);
    sprite->width = kPictureWidth * scale;
    sprite->height = kPictureHeight * scale;
    scene_.SetWorldPosition(background, {camera.center.x, camera.center.y, 0.0f});
}

void BackgroundChanger::Show(scene::ObjectId id, const std::string& sprite) {
    if (auto* look = scene_.GetComponent<scene::Sprite>(id)) {
        look->sprite = sprite;
        look->visible = !sprite.empty();
    }
}

}  // namespace cf::play
