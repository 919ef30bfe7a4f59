// The designs of the coin shop's three tabs.
#include "board/enums.h"
#include "economy/shop/buy_coins_popup.h"
#include "ui/animated_button.h"
#include "ui/popup_kit.h"
#include "ui/pressed_look.h"

namespace cf::economy {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

// The layout of the powerups tab. Cards stand in three columns 330 apart, so with a width of 224
// there are 106 units between neighbours; a wider card needs a wider column.
constexpr ui::Vec2 kCard{224, 288};
constexpr float kColumn = 330.0f;
// Rows are 520 apart and a card is 288 high, which leaves 232 units below it. The buy button hangs
// in that space, outside the card, so the pitch can't shrink to the card's height.
constexpr float kRowPitch = 520.0f;
constexpr float kFirstRowY = 250.0f;

// Snake-case names of the powerup art ("rolling_pin").
std::string ArtName(board::PowerupType type) {
    // Without a default, a compiler that checks switches can point out a powerup added to the enum
    // but not here. None leaves the switch and takes the hammer's art, so the sprite and object
    // names built from the result stay complete.
    switch (type) {
        case board::PowerupType::Hammer:
            return "hammer";
        case board::PowerupType::RollingPin:
            return "rolling_pin";
        case board::PowerupType::Swap:
            return "swap";
        case board::PowerupType::MagicWand:
            return "magic_wand";
        case board::PowerupType::SuperBomb:
            return "super_bomb";
        case board::PowerupType::FiveMove:
            return "five_move";
        case board::PowerupType::MagicRainbow:
            return "magic_rainbow";
        case board::PowerupType::None:
            break;
    }
    return "hammer";
}

// The name printed on a pack's card. None becomes "Bundle" here but "hammer" in ArtName() and 0 in
// CountLabel(), so a pack listed with None shows the hammer card, titled "Bundle", without a
// count.
std::string Title(board::PowerupType type) {
    switch (type) {
        case board::PowerupType::Hammer:
            return "Hammer";
        case board::PowerupType::RollingPin:
            return "Rolling Pin";
        case board::PowerupType::Swap:
            return "Swap";
        case board::PowerupType::MagicWand:
            return "Magic Wand";
        case board::PowerupType::SuperBomb:
            return "Super Bomb";
        case board::PowerupType::FiveMove:
            return "+5 Moves";
        case board::PowerupType::MagicRainbow:
            return "Rainbow";
        case board::PowerupType::None:
            break;
    }
    return "Bundle";
}

// The label "booster<k>" each powerup's count goes in (the StoreItem field order).
int CountLabel(board::PowerupType type) {
    // The numbers must match the contents array in BuildBundles(), where entry k is written to
    // "booster<k+1>": the magic wand is entry 4 there and label 5 here. Swap and None have no
    // label; their 0 tells BuildPowerups() to hide the badge.
    switch (type) {
        case board::PowerupType::SuperBomb:
            return 1;
        case board::PowerupType::FiveMove:
            return 2;
        case board::PowerupType::MagicRainbow:
            return 3;
        case board::PowerupType::Hammer:
            return 4;
        case board::PowerupType::MagicWand:
            return 5;
        case board::PowerupType::RollingPin:
            return 6;
        default:
            return 0;
    }
}

// A buy button: "BuyButton" with a coin and its "price".
scene::ObjectId CreateBuyButton(scene::Scene& scene, scene::ObjectId parent, ui::Vec2 position,
                                int price, std::function<void()> onClick) {
    // The names "BuyButton" and "price" are how a pack's button and price are found again, so they
    // can't be changed here alone. Green is just the starting look, which for packs gives way to
    // grey when the balance is too low.
    const scene::ObjectId button =
        ui::CreateImage(scene, "BuyButton", parent, RectTransform::Fixed({240, 100}, position),
                        ui::Image{.sprite = "button_green"});
    ui::AddAnimatedButton(scene, button, std::move(onClick));
    ui::AddPressedLook(scene, button, true);
    kit::CreatePicture(scene, "Coin", button, RectTransform::Fixed({64, 64}, {-68, 6}),
                       "icon_coin");
    ui::CreateText(scene, "price", button, RectTransform::Fixed({140, 60}, {30, 6}),
                   ui::Text{.text = std::to_string(price),
                            .size = 44.0f,
                            .color = kit::kWhite,
                            .alignment = scene::TextAlign::Center});
    return button;
}

}  // namespace

// Adds one panel per configured bundle, top to bottom, and records it in bundleItems. The list is
// appended to and never cleared here, so a second call would leave two panels for every bundle.
void BuyCoinsPopup::BuildBundles(scene::ObjectId view) {
    scene::Scene& scene = GetScene();
    const auto& bundles = gameConfig->BundleItems;
    for (std::size_t i = 0; i < bundles.size(); ++i) {
        const board::StoreItem& bundle = bundles[i];
        // The step of 460 leaves 40 units between panels 420 high: the first three bundles sit at
        // 300, -160 and -620.
        const float y = 300.0f - static_cast<float>(i) * 460.0f;
        const scene::ObjectId item =
            kit::CreatePicture(scene, "bundle" + std::to_string(i), view,
                               RectTransform::Fixed({980, 420}, {0, y}), "panel_inner");
        kit::CreatePicture(scene, "Chest", item, RectTransform::Fixed({256, 256}, {-330, 20}),
                           "bundle_chest");
        // The six powerups in two rows of three, each icon with its count.
        const std::pair<board::PowerupType, int> contents[6] = {
            {board::PowerupType::SuperBomb, bundle.NumSuperBomb},
            {board::PowerupType::FiveMove, bundle.NumFiveMove},
            {board::PowerupType::MagicRainbow, bundle.NumMagicRainbow},
            {board::PowerupType::Hammer, bundle.NumHammer},
            {board::PowerupType::MagicWand, bundle.NumMagicWand},
            {board::PowerupType::RollingPin, bundle.NumRollingPin}};
        // Entry 4, the magic wand, is in column 4 % 3 = 1 of the second row: its icon is at x =
        // 130, y = -30, and its count "booster5" at 192, -64, to the lower right. A count of zero
        // is still drawn, as "x0".
        for (int k = 0; k < 6; ++k) {
            const float x = -40.0f + static_cast<float>(k % 3) * 170.0f;
            const float iconY = k < 3 ? 110.0f : -30.0f;
            kit::CreatePicture(scene, "Icon", item, RectTransform::Fixed({96, 96}, {x, iconY}),
                               "powerup_icon_" + ArtName(contents[k].first));
            ui::CreateText(scene, "booster" + std::to_string(k + 1), item,
                           RectTransform::Fixed({90, 50}, {x + 62, iconY - 34}),
                           ui::Text{.text = "x" + std::to_string(contents[k].second),
                                    .size = 40.0f,
                                    .color = kit::kInk,
                                    .alignment = scene::TextAlign::Left});
        }
        // The index is captured by value because the press comes long after the loop has ended. It
        // has to stay the bundle's position in BundleItems, since OnBuyBundle() looks the bundle
        // up by it.
        CreateBuyButton(scene, item, {110, -140}, bundle.CostByCoins,
                        [this, i] { OnBuyBundle(static_cast<int>(i)); });
        bundleItems.push_back(item);
    }
}

void BuyCoinsPopup::BuildCoins(scene::ObjectId view) {
    scene::Scene& scene = GetScene();
    const scene::ObjectId item = kit::CreatePicture(
        scene, "video", view, RectTransform::Fixed({900, 760}, {0, 120}), "panel_inner");
    kit::CreatePicture(scene, "Coins", item, RectTransform::Fixed({224, 224}, {0, 170}),
                       "coin_pile_4");
    kit::CreateLabel(scene, "Caption", item, RectTransform::Fixed({800, 64}, {0, 0}),
                     "Short of coins?", kit::kBodySize);
    kit::CreateLabel(
        scene, "Offer", item, RectTransform::Fixed({800, 56}, {0, -70}),
        "Watch a video for " + std::to_string(gameConfig->RewardedAdCoins) + " free coins.",
        kit::kSmallSize);
    kit::CreateTextButton(
        scene, "watch", item, RectTransform::Fixed({420, 128}, {0, -220}), kit::ButtonColor::Orange,
        "+" + std::to_string(gameConfig->RewardedAdCoins), [this] { OnWatchForCoins(); },
        "icon_video");
    coinItems.push_back(item);
    shortNote = kit::CreateLabel(scene, "ShortNote", view,
                                 RectTransform::Fixed({900, 64}, {0, -380}), "", kit::kBodySize);
    kit::SetShown(scene, shortNote, false);
}

// Lays the packs out three to a row and picks the card the tutorial points at. Each pass adds
// exactly one card to boosterItems, which keeps card i paired with pack i; skipping a pack or
// calling this twice would break that pairing.
void BuyCoinsPopup::BuildPowerups(scene::ObjectId view) {
    scene::Scene& scene = GetScene();
    const auto& packs = gameConfig->BoosterItems;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const board::PowerupType type = packs[i].Powerup;
        // The remainder is made a float before 1 is taken off, because the unsigned 0 - 1 would
        // wrap round. Pack 5 gets column 2 and row 1, so x = 330 and y = 250 - 520 = -270.
        const float x = (static_cast<float>(i % 3) - 1.0f) * kColumn;
        const float y = kFirstRowY - static_cast<float>(i / 3) * kRowPitch;
        const scene::ObjectId card =
            kit::CreatePicture(scene, ArtName(type), view, RectTransform::Fixed(kCard, {x, y}),
                               "powerup_card_" + ArtName(type));
        // The name on the card's pink band; the count on a badge at its corner.
        kit::CreateLabel(scene, "Name", card, RectTransform::Fixed({210, 50}, {0, -92}),
                         Title(type), 34.0f, kit::kWhite);
        const scene::ObjectId badge = kit::CreatePicture(
            scene, "Badge", card, RectTransform::Fixed({72, 72}, {92, 128}), "badge_count");
        // The count starts empty, as only its place is laid out here. A powerup without a label
        // gets no text at all, and its badge is hidden so that no blank badge is left on the card.
        if (const int label = CountLabel(type); label > 0) {
            // On the card, not the badge: the labels are found among the card's children.
            ui::CreateText(scene, "booster" + std::to_string(label), card,
                           RectTransform::Fixed({72, 50}, {92, 130}),
                           ui::Text{.text = "", .size = 36.0f, .color = kit::kWhite});
        } else {
            kit::SetShown(scene, badge, false);
        }
        CreateBuyButton(scene, card, {0, -204}, packs[i].CostByCoins,
                        [this, type] { OnBuyBoosters(type); });
        boosterItems.push_back(card);
        // Only the first super bomb pack is taken: once tutorialPowerup names a living object,
        // later ones leave it alone.
        const bool firstSuperBomb =
            type == board::PowerupType::SuperBomb && !scene.IsAlive(tutorialPowerup);
        if (firstSuperBomb) {
            tutorialPowerup = card;
        }
    }
    // With no super bomb on sale the first card stands in for it. If no packs are configured,
    // tutorialPowerup stays unset and GetTutorialPowerup() returns an id that isn't alive.
    if (!scene.IsAlive(tutorialPowerup) && !boosterItems.empty()) {
        tutorialPowerup = boosterItems.front();
    }
}

}  // namespace cf::economy
