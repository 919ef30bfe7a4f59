#include "play/star_amount_widget.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/economy_keys.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/components.h"

namespace cf::test {
namespace {

class StarAmountWidgetTest : public testing::Test {
protected:
    StarAmountWidgetTest() { ui::LayoutCanvas(scene, canvas, {1280.0f, 1920.0f}); }

    std::string Shown() { return scene.GetComponent<scene::Label>(text)->text; }

    scene::Scene scene;
    scene::ObjectId canvas = scene.Create("Canvas");
    scene::ObjectId text =
        play::BuildStarPlate(scene, canvas, ui::RectTransform::Fixed({288.0f, 88.0f}), 0);
    prefs::Preferences store;
    economy::StarSystem stars{store};
};

TEST_F(StarAmountWidgetTest, StoresZeroWhenAbsentAndShowsTheStoredBalance) {
    play::StarAmountWidget widget(scene, stars, text);
    widget.Start();
    EXPECT_TRUE(store.Has(economy::Keys::PlayerStars));
    EXPECT_EQ(store.GetInt(economy::Keys::PlayerStars), 0);
    EXPECT_EQ(Shown(), "0");

    store.SetInt(economy::Keys::PlayerStars, 1234567);
    play::StarAmountWidget again(scene, stars, text);
    again.Start();
    EXPECT_EQ(Shown(), "1,234,567");
    EXPECT_EQ(store.GetInt(economy::Keys::PlayerStars), 1234567);
}

TEST_F(StarAmountWidgetTest, FollowsTheStarSystemUntilDestroyed) {
    store.SetInt(economy::Keys::PlayerStars, 998);
    {
        play::StarAmountWidget widget(scene, stars, text);
        widget.Start();
        widget.Start();  // a second start must not follow twice
        stars.EarnStars(3);
        EXPECT_EQ(Shown(), "1,001");
        stars.SpendStars(2000);
        EXPECT_EQ(Shown(), "0");
    }
    // Gone: a change must neither reach its label nor crash on the dead widget.
    scene.GetComponent<scene::Label>(text)->text = "kept";
    stars.EarnStars(5);
    EXPECT_EQ(Shown(), "kept");
}

}  // namespace
}  // namespace cf::test
