#pragma once

#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace cf::play {

// The level backdrop, by chapter: levels come twenty to a chapter, k = (level - 1) / 20. The
// chapter's picture covers the camera's view behind the board; the board frame and the table have
// no art of their own yet, so they are built but stay hidden while their sprite is empty. The dog
// sits on the counter at the bottom left in every chapter, the elephant (k even) or the cat
// (k odd) at the bottom right, beside the powerup bar and under the board.
class BackgroundChanger {
public:
    static constexpr int kLevelsPerChapter = 20;

    struct Looks {
        std::vector<std::string> backgroundList;  // one per chapter
        std::vector<std::string> boardList;       // one per chapter; "" draws nothing
        std::string table;
        std::string dog;
        std::string cat;
        std::string elephant;
    };
    static Looks DefaultLooks();

    // `root` takes the world objects, `canvas` (a laid-out interface root) the characters.
    BackgroundChanger(scene::Scene& scene, scene::ObjectId root, scene::ObjectId canvas,
                      Looks looks = DefaultLooks());

    // When the game screen starts. Levels past the last chapter keep its backdrop.
    void Start(int levelNumber);
    // Covers the camera's whole view at the picture's own proportions, whatever the aspect.
    void Fit(const render::Camera& camera);

    int Chapter() const { return chapter_; }

    scene::ObjectId background;  // Sprite, world
    scene::ObjectId board;       // Sprite, world
    scene::ObjectId table;       // Sprite, world
    scene::ObjectId dog;         // interface elements
    scene::ObjectId cat;
    scene::ObjectId elephant;

private:
    void Show(scene::ObjectId id, const std::string& sprite);

    scene::Scene& scene_;
    Looks looks_;
    int chapter_ = 0;
};

}  // namespace cf::play
