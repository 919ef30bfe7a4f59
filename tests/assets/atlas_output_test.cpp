#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "assets/asset_files.h"

namespace {

using cf::test::BuiltAssets;

// The place of one sprite in the image, in pixels. The fields are signed so that subtracting the
// padding can go below zero and be noticed.
struct Rect {
    std::string name;
    long x = 0, y = 0, w = 0, h = 0;
};

// The index as parsed, the image size as the PNG itself states it, and the rectangles taken from
// the index. The size stays 0 when the image cannot be read.
struct Atlas {
    nlohmann::json index;
    long pngWidth = 0;
    long pngHeight = 0;
    std::vector<Rect> rects;
};

// Reads the index and then the image header. A missing file is recorded as a failure but does not
// end the calling test, so a partly filled Atlas comes back. Without an index rects is empty, and
// callers must check that before they use the index.
Atlas LoadAtlas(const std::string& name) {
    Atlas atlas;
    const auto dir = BuiltAssets() / "atlas";
    const std::vector<std::uint8_t> json = cf::test::ReadBytes(dir / (name + ".json"));
    if (json.empty()) {
        ADD_FAILURE() << "missing " << (dir / (name + ".json"));
        return atlas;
    }
    atlas.index = nlohmann::json::parse(json.begin(), json.end());
    // at throws when a key is missing, so an index without "sprites" or a sprite without one of
    // its four numbers fails the test instead of being read as zero.
    for (const auto& [sprite, r] : atlas.index.at("sprites").items()) {
        atlas.rects.push_back({sprite, r.at("x").get<long>(), r.at("y").get<long>(),
                               r.at("w").get<long>(), r.at("h").get<long>()});
    }
    // Width and height sit in the PNG's IHDR chunk, right after the 8-byte signature.
    const std::vector<std::uint8_t> png = cf::test::ReadBytes(dir / (name + ".png"));
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size is tested first, because the later reads go up to byte 23: 8 bytes of signature, 4
    // of chunk length, 4 of chunk type, 4 of width and 4 of height make 24.
    if (png.size() < 24 || !std::equal(kSignature, kSignature + 8, png.begin()) ||
        std::string(png.begin() + 12, png.begin() + 16) != "IHDR") {
        ADD_FAILURE() << (dir / (name + ".png")) << " is missing or not a PNG";
        return atlas;
    }
    // PNG stores its numbers with the highest byte first. The width begins at 8 + 4 + 4 = 16 and
    // the height follows at 20.
    atlas.pngWidth = cf::test::BigEndian32(png, 16);
    atlas.pngHeight = cf::test::BigEndian32(png, 20);
    return atlas;
}

// Builds the six names of a color family, numbered from 1. PerColour("butterfly_color",
// "_resting") runs from butterfly_color1_resting to butterfly_color6_resting.
std::vector<std::string> PerColour(const std::string& prefix, const std::string& suffix = "") {
    std::vector<std::string> names;
    for (int c = 1; c <= 6; ++c) {
        names.push_back(prefix + std::to_string(c) + suffix);
    }
    return names;
}

// Every sprite the board's presentation relies on.
std::vector<std::string> RequiredBoardSprites() {
    // These names follow no common pattern, or have too few members for one. The loops below add
    // the families that do.
    std::vector<std::string> names = {"board_light",
                                      "board_dark",
                                      "chain_segment",
                                      "chain_joint",
                                      "booster_glow",
                                      "booster_sparkle",
                                      "booster_bomb",
                                      "hint_bomb",
                                      "blocker_grass",
                                      "blocker_stone",
                                      "blocker_chocolate_cube",
                                      "blocker_spawner",
                                      "blocker_honey_vase",
                                      "slot_ice_1",
                                      "slot_ice_2",
                                      "slot_jelly",
                                      "slot_plot",
                                      "slot_root",
                                      "particle_ice_shard",
                                      "particle_ice_chip",
                                      "particle_jelly_splash",
                                      "particle_plot_clod",
                                      "particle_root_chip",
                                      "particle_grass",
                                      "particle_stone",
                                      "particle_chocolate",
                                      "particle_waffle",
                                      "particle_honey",
                                      "particle_honey_vase",
                                      "particle_basket",
                                      "particle_puff",
                                      "particle_sparkle",
                                      "particle_glow",
                                      "particle_blast_ray",
                                      "particle_blast_ring",
                                      "particle_trail",
                                      "particle_rolling_pin_direction"};
    // Each arrow type needs two sprites, one for the booster and one for its hint, so seven types
    // add 14 names.
    for (const char* type :
         {"horizontal", "vertical", "diagonal_left", "diagonal_right", "cross", "x", "star"}) {
        names.push_back(std::string("booster_arrows_") + type);
        names.push_back(std::string("hint_arrows_") + type);
    }
    // The number of layers is part of the name, from blocker_waffle_1 to blocker_waffle_5, so a
    // sixth layer would need a higher limit here.
    for (int layers = 1; layers <= 5; ++layers) {
        names.push_back("blocker_waffle_" + std::to_string(layers));
    }
    for (const char* ingredient :
         {"cake", "cupcake", "donut", "choco", "egg", "flour", "milk", "sugar"}) {
        names.push_back(std::string("collectible_") + ingredient);
    }
    // The same seven powerups appear again in the interface and shop lists, each time with another
    // prefix. A new powerup has to be added in all three places to be checked fully.
    for (const char* powerup : {"hammer", "rolling_pin", "swap", "magic_wand", "super_bomb",
                                "five_move", "magic_rainbow"}) {
        names.push_back(std::string("particle_powerup_") + powerup);
    }
    // Seven families of six colors add 42 names. The butterfly takes three of them, one for each
    // pose.
    for (const auto& group :
         {PerColour("tile_color"), PerColour("basket_color"), PerColour("time_bomb_color"),
          PerColour("particle_tile_color"), PerColour("butterfly_color", "_resting"),
          PerColour("butterfly_color", "_climbing"), PerColour("butterfly_color", "_flying")}) {
        names.insert(names.end(), group.begin(), group.end());
    }
    return names;
}

// Every sprite the interface relies on: HUD, popups, shops, overlays and the tutorial.
std::vector<std::string> RequiredUiSprites() {
    std::vector<std::string> names = {"badge_count",
                                      "badge_buy",
                                      "badge_tick",
                                      "button_plus",
                                      "button_plus_disabled",
                                      "toggle_on",
                                      "toggle_off",
                                      "tab_selected",
                                      "tab_unselected",
                                      "ribbon_title",
                                      "ribbon_high_score",
                                      "popup_star_empty",
                                      "popup_star_filled",
                                      "goals_panel",
                                      "goal_tick",
                                      "goal_cross",
                                      "score_bar_frame",
                                      "score_bar_fill",
                                      "score_star_unlit",
                                      "score_star_lit",
                                      "moves_banner",
                                      "level_plate",
                                      "widget_plate",
                                      "icon_coin",
                                      "icon_heart",
                                      "icon_star",
                                      "powerup_slot",
                                      "powerup_slot_locked",
                                      "powerup_locked",
                                      "icon_video",
                                      "icon_heart_refill",
                                      "icon_connection_lost",
                                      "icon_alert",
                                      "icon_rating_star",
                                      "hint_finger_tap",
                                      "award_banner",
                                      "five_moves_burst",
                                      "white",
                                      "loading_dot",
                                      "tutorial_highlight_frame",
                                      "tutorial_hand",
                                      "tutorial_bubble",
                                      "tutorial_bubble_tail",
                                      "dog_talking",
                                      "dog_happy",
                                      "dog_sitting",
                                      "cat_sitting",
                                      "elephant_sitting"};
    for (const char* button : {"pause", "play", "replay", "home", "close", "music_on", "music_off",
                               "sound_on", "sound_off", "info", "orange", "red", "grey"}) {
        names.push_back(std::string("button_") + button);
        names.push_back(std::string("button_") + button + "_pressed");
    }
    for (const char* powerup : {"hammer", "rolling_pin", "swap", "magic_wand", "super_bomb",
                                "five_move", "magic_rainbow"}) {
        names.push_back(std::string("powerup_icon_") + powerup);
    }
    return names;
}

// Five fixed sprites and one card for each of the seven powerups, 12 names in all.
std::vector<std::string> RequiredShopSprites() {
    std::vector<std::string> names = {"coin_pile_1", "coin_pile_2", "coin_pile_3", "coin_pile_4",
                                      "bundle_chest"};
    for (const char* powerup : {"hammer", "rolling_pin", "swap", "magic_wand", "super_bomb",
                                "five_move", "magic_rainbow"}) {
        names.push_back(std::string("powerup_card_") + powerup);
    }
    return names;
}

// The home screen's pieces: the first frame decodes this small atlas, not ui or ui_village.
std::vector<std::string> RequiredHomeSprites() {
    std::vector<std::string> names = {"home_title", "button_facebook", "button_facebook_connected"};
    for (const char* button : {"settings", "green"}) {
        names.push_back(std::string("button_") + button);
        names.push_back(std::string("button_") + button + "_pressed");
    }
    return names;
}

// The popup panels and wells, large enough to keep their rims when 9-sliced.
std::vector<std::string> RequiredPanelSprites() {
    return {"panel_large", "panel_small", "panel_inner"};
}

// Pairs an atlas with the function that lists its sprites. Holding a function pointer means the
// list is built when the test runs, not when the parameters are registered.
struct RequiredSprites {
    std::string atlas;
    std::vector<std::string> (*names)();
};

class AtlasContents : public testing::TestWithParam<RequiredSprites> {};

TEST_P(AtlasContents, HoldsEveryRequiredSprite) {
    const Atlas atlas = LoadAtlas(GetParam().atlas);
    // Stops here if the index could not be loaded, since the lookups below would throw on an empty
    // one.
    ASSERT_FALSE(atlas.rects.empty());
    // Missing names are gathered into one string, so a single run reports them all. Sprites in the
    // atlas that are not on the list do no harm.
    std::string missing;
    for (const std::string& name : GetParam().names()) {
        if (!atlas.index.at("sprites").contains(name)) {
            missing += " " + name;
        }
    }
    EXPECT_EQ(missing, "") << "sprites missing from the " << GetParam().atlas << " atlas";
}

INSTANTIATE_TEST_SUITE_P(EveryAtlas, AtlasContents,
                         testing::Values(RequiredSprites{"board", RequiredBoardSprites},
                                         RequiredSprites{"ui", RequiredUiSprites},
                                         RequiredSprites{"ui_home", RequiredHomeSprites},
                                         RequiredSprites{"ui_shop", RequiredShopSprites},
                                         RequiredSprites{"ui_panels", RequiredPanelSprites}),
                         [](const testing::TestParamInfo<RequiredSprites>& p) {
                             return p.param.atlas;
                         });

// The bakery and one backdrop per chapter of 20 levels, each its own texture.
std::vector<std::string> BackdropAtlases() {
    // Gives 11 names: the plain backdrop and backdrop_chapter1 to backdrop_chapter10. The layout
    // tests use this list as well, so a new chapter added here is covered by both suites.
    std::vector<std::string> names = {"backdrop"};
    for (int chapter = 1; chapter <= 10; ++chapter) {
        names.push_back("backdrop_chapter" + std::to_string(chapter));
    }
    return names;
}

class Backdrop : public testing::TestWithParam<std::string> {};

TEST_P(Backdrop, IsItsOwnPortraitTexture) {
    const Atlas atlas = LoadAtlas(GetParam());
    // A backdrop atlas holds one sprite with the same name as the atlas. The count is asserted
    // first because the lines below read element 0.
    ASSERT_EQ(atlas.rects.size(), 1u);
    EXPECT_EQ(atlas.rects[0].name, GetParam());
    EXPECT_EQ(atlas.rects[0].w, 1280) << "backdrops fill the 1280 x 1920 interface canvas";
    EXPECT_EQ(atlas.rects[0].h, 1920);
}

INSTANTIATE_TEST_SUITE_P(EveryBackdrop, Backdrop, testing::ValuesIn(BackdropAtlases()),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

class AtlasLayout : public testing::TestWithParam<std::string> {};

// Checks one atlas in three steps: the index agrees with the image on its size, each sprite fits
// inside with its border, and no two sprites come too close. The steps use the padding stated by
// the index itself, so changing it in the build needs no change here as long as it is at least 1.
TEST_P(AtlasLayout, RectsLieInsideTheImageAndKeepTheirPaddingApart) {
    const Atlas atlas = LoadAtlas(GetParam());
    ASSERT_FALSE(atlas.rects.empty());
    const long width = atlas.index.at("width").get<long>();
    const long height = atlas.index.at("height").get<long>();
    const long pad = atlas.index.at("padding").get<long>();
    // The index and the PNG are separate files, so a stale or mismatched one shows up as a
    // difference here. An unreadable image also fails, as its size is then 0.
    EXPECT_EQ(width, atlas.pngWidth);
    EXPECT_EQ(height, atlas.pngHeight);
    EXPECT_LE(width, 2048);
    EXPECT_LE(height, 2048);
    EXPECT_GE(pad, 1) << "sprites need a border of extruded pixels";

    for (const Rect& r : atlas.rects) {
        EXPECT_GT(r.w, 0) << r.name;
        EXPECT_GT(r.h, 0) << r.name;
        // The extruded border must fit inside the image too.
        EXPECT_TRUE(r.x - pad >= 0 && r.y - pad >= 0 && r.x + r.w + pad <= width &&
                    r.y + r.h + pad <= height)
            << r.name << " at " << r.x << "," << r.y << " size " << r.w << "x" << r.h;
    }
    for (std::size_t i = 0; i < atlas.rects.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a sprite with itself.
        for (std::size_t j = i + 1; j < atlas.rects.size(); ++j) {
            const Rect& a = atlas.rects[i];
            const Rect& b = atlas.rects[j];
            // Both sprites have their own border, so the gap must be twice the padding. With a
            // padding of 2, a sprite at x = 2 and 10 wide needs its right neighbor at 2 + 10 + 4 =
            // 16 or later. Being clear in one direction is enough, so sprites in different rows
            // may share columns.
            const bool apart = a.x + a.w + 2 * pad <= b.x || b.x + b.w + 2 * pad <= a.x ||
                               a.y + a.h + 2 * pad <= b.y || b.y + b.h + 2 * pad <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name << " overlap or share padding";
        }
    }
}

std::vector<std::string> AllAtlases() {
    std::vector<std::string> names = {"board", "ui", "ui_home", "ui_shop", "ui_panels"};
    for (const std::string& backdrop : BackdropAtlases()) {
        names.push_back(backdrop);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryAtlas, AtlasLayout, testing::ValuesIn(AllAtlases()),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

TEST(BuiltFonts, RoundedFontsAreCopiedIntoTheAssetFolder) {
    for (const char* font : {"Comfortaa-Regular.ttf", "Comfortaa-Bold.ttf"}) {
        const std::vector<std::uint8_t> bytes = cf::test::ReadBytes(BuiltAssets() / "fonts" / font);
        // A missing file reads as an empty vector. The size must be asserted before BigEndian32,
        // which reads four bytes without checking that they are there.
        ASSERT_GE(bytes.size(), 4u) << font << " missing";
        // TrueType fonts begin with the version number 0x00010000, highest byte first. An OpenType
        // font with CFF outlines begins with the letters OTTO and would fail, even if its file
        // name ended in .ttf.
        EXPECT_EQ(cf::test::BigEndian32(bytes, 0), 0x00010000u) << font << " is not TrueType";
    }
}

}  // namespace
