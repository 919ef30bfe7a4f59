#include "tutorials/tutorial_overlay.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "assets/asset_files.h"
#include "platform/scene/components.h"

namespace cf::tutorials {
namespace {

TEST(TutorialOverlay, EverySpriteItDrawsIsInTheInterfaceAtlas) {
    const std::vector<std::uint8_t> bytes =
        test::ReadBytes(test::BuiltAssets() / "atlas" / "ui.json");
    ASSERT_FALSE(bytes.empty()) << "the ui atlas has not been built";
    const nlohmann::json atlas = nlohmann::json::parse(bytes.begin(), bytes.end());

    scene::Scene scene;
    const TutorialOverlay overlay = BuildTutorialOverlay(scene, "Overlay", scene::kNullObject);
    BuildBoardFrameTemplate(scene, overlay.root);
    std::set<std::string> drawn;
    for (const scene::Sprite* sprite :
         scene.GetComponentsInChildren<scene::Sprite>(overlay.root, true)) {
        drawn.insert(sprite->sprite);
    }
    ASSERT_FALSE(drawn.empty());
    for (const std::string& name : drawn) {
        EXPECT_TRUE(atlas.at("sprites").contains(name)) << name;
    }
}

}  // namespace
}  // namespace cf::tutorials
