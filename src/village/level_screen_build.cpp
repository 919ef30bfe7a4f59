#include "board/level_difficulty.h"
#include "economy/shop/shop_popups.h"
#include "persistence/sql_service.h"
#include "platform/prefs/preferences.h"
#include "ui/animated_button.h"
#include "ui/elements.h"
#include "ui/game_helper.h"
#include "ui/popup_kit.h"
#include "village/cake_stock.h"
#include "village/catalogue_data.h"
#include "village/level_map_avatar.h"
#include "village/level_map_layout.h"
#include "village/level_screen.h"

// Making the map's objects: the strip with its pieces, buttons, avatar and cloud, and the bars.
namespace cf::village {

namespace layout = map_layout;
namespace kit = ui::kit;
using ui::RectTransform;

namespace {

// Behind the strip where a scroll limit shows past its ends: the first piece's ground.
constexpr scene::Rgba kGround{0.44f, 0.75f, 0.29f, 1.0f};
constexpr scene::Rgba kFog{0.93f, 0.95f, 1.0f, 0.5f};
constexpr scene::Rgba kMarkText{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kTallShift = 90.0f;

// Drawing order on the map, bottom to top.
constexpr int kPieceOrder = 0;
constexpr int kButtonOrder = 10;
constexpr int kAvatarOrder = 20;
constexpr int kFogOrder = 25;
constexpr int kCloudOrder = 30;
constexpr int kBarOrder = 50;

constexpr ui::Vec2 kStarPlaces[3] = {{-48.0f, -66.0f}, {0.0f, -80.0f}, {48.0f, -66.0f}};

std::string_view ButtonSprite(LevelButtonState state) {
    switch (state) {
        case LevelButtonState::Current:
            return kCurrentButtonSprite;
        case LevelButtonState::Played:
            return kPlayedButtonSprite;
        case LevelButtonState::Locked:
            break;
    }
    return kLockedButtonSprite;
}

scene::ObjectId Picture(scene::Scene& scene, std::string name, scene::ObjectId parent,
                        RectTransform rect, std::string sprite, int order) {
    ui::Image look;
    look.sprite = std::move(sprite);
    look.sortingOrder = order;
    look.raycastTarget = false;
    return ui::CreateImage(scene, std::move(name), parent, rect, look);
}

LevelMark MarkFor(const board::LevelDifficulty* difficulty, int level) {
    if (difficulty == nullptr) {
        return LevelMark::None;
    }
    switch (difficulty->MarkOf(level)) {
        case board::DifficultyMark::Hard:
            return LevelMark::Hard;
        case board::DifficultyMark::SuperHard:
            return LevelMark::SuperHard;
        case board::DifficultyMark::None:
            break;
    }
    return LevelMark::None;
}

}  // namespace

void LevelScreen::BuildMap() {
    scene::Scene& scene = ui_.scene;
    ui::Image sky;
    sky.sprite = "white";
    sky.color = kGround;
    sky.sortingOrder = kPieceOrder - 1;
    scrollRect = ui::CreateImage(scene, "ScrollRect", Canvas, RectTransform::Stretch(), sky);
    scrollView = ui::CreateElement(scene, "ScrollView", scrollRect,
                                   RectTransform::Fixed({layout::kPieceWidth, layout::kMapHeight}));
    levelMaps = ui::CreateElement(scene, "LevelMaps", scrollView, RectTransform::Stretch());
    for (int i = 0; i < layout::kPieceCount; ++i) {
        const float centre = layout::kPieceHeight * (static_cast<float>(i) + 0.5f);
        Picture(scene, "Piece" + std::to_string(i + 1), levelMaps,
                RectTransform::Fixed({layout::kPieceWidth, layout::kPieceHeight},
                                     {0.0f, centre - layout::kMapHeight * 0.5f}),
                "map_piece_unexplored", kPieceOrder);
        levelMapSprites.push_back("map_piece_" + std::to_string(i + 1));
    }

    const int next = ui_.services.prefs.GetInt("next_level", 1);
    for (int level = 1; level <= services_.levelCount; ++level) {
        buttons_.push_back(BuildLevelButton(level, next));
    }

    avatarMarker = Picture(scene, "Avatar", scrollView, RectTransform::Fixed({110.0f, 128.0f}),
                           userAvatar, kAvatarOrder);
    scene.AddComponent(avatarMarker, LevelAvatar{.avatar = avatarMarker});

    ui::Image fog;
    fog.sprite = "white";
    fog.color = kFog;
    fog.sortingOrder = kFogOrder;
    RectTransform top;
    top.anchorMin = {0.0f, 1.0f};
    top.anchorMax = {1.0f, 1.0f};
    top.pivot = {0.5f, 1.0f};
    top.sizeDelta = {0.0f, 0.0f};
    restrictedView = ui::CreateImage(scene, "RestrictedView", scrollView, top, fog);
    RectTransform cloud = RectTransform::Fixed({1500.0f, 640.0f});
    cloud.pivot = {0.5f, 0.0f};  // the cloud's lower rim sits on its place
    cloudBlock = Picture(scene, "CloudBlock", scrollView, cloud, "map_cloud", kCloudOrder);
}

scene::ObjectId LevelScreen::BuildLevelButton(int level, int next) {
    scene::Scene& scene = ui_.scene;
    LevelButton button;
    button.NumLevel = level;
    button.state = ButtonState(level, next);
    button.mark = MarkFor(services_.difficulty.get(), level);
    const ui::Vec2 place = layout::ButtonPosition(level);
    const scene::ObjectId id = kit::CreateImageButton(
        scene, LevelButtonName(level), scrollView,
        RectTransform::Fixed({layout::kButtonSize, layout::kButtonSize},
                             {place.x, place.y - layout::kMapHeight * 0.5f}),
        std::string(ButtonSprite(button.state)), [this, level] { OnLevelButtonPressed(level); });
    button.buttonImage = id;
    if (auto* sprite = scene.GetComponent<scene::Sprite>(id)) {
        sprite->sortingOrder = kButtonOrder;
    }

    ui::Text number;
    number.text = std::to_string(level);
    number.size = 56.0f;
    number.color = kit::kWhite;
    number.sortingOrder = kButtonOrder + 1;
    button.numLevelText = ui::CreateText(scene, "NumLevel", id,
                                         RectTransform::Fixed({140.0f, 64.0f}, {0, 6}), number);

    scene::ObjectId* stars[3] = {&button.star1, &button.star2, &button.star3};
    for (int i = 0; i < 3; ++i) {
        *stars[i] = Picture(scene, "Star" + std::to_string(i + 1), id,
                            RectTransform::Fixed({52.0f, 52.0f}, kStarPlaces[i]),
                            std::string(kGreyStarSprite), kButtonOrder + 2);
    }

    switch (button.state) {
        case LevelButtonState::Current:
            for (scene::ObjectId* star : stars) {
                scene.SetActive(*star, false);
            }
            break;
        case LevelButtonState::Played:
            button.stars =
                ShownStars(ui_.services.prefs.GetInt("level_stars_" + std::to_string(level)));
            for (int i = 0; i < button.stars; ++i) {
                kit::SetSprite(scene, *stars[i], std::string(kYellowStarSprite));
            }
            break;
        case LevelButtonState::Locked:
            if (auto* animated = scene.GetComponent<ui::AnimatedButton>(id)) {
                animated->Interactable = false;
            }
            scene.SetActive(button.numLevelText, false);
            for (scene::ObjectId* star : stars) {
                scene.SetActive(*star, false);
            }
            break;
    }

    if (button.mark != LevelMark::None) {
        const bool super = button.mark == LevelMark::SuperHard;
        button.markImage = Picture(
            scene, "Mark", id, RectTransform::Fixed({super ? 210.0f : 140.0f, 48.0f}, {0, 92}),
            super ? "map_mark_super_hard" : "map_mark_hard", kButtonOrder + 3);
        ui::Text text;
        text.text = super ? "Super hard" : "Hard";
        text.size = 34.0f;
        text.color = kMarkText;
        text.sortingOrder = kButtonOrder + 4;
        ui::CreateText(scene, "Label", button.markImage, RectTransform::Stretch(), text);
    }
    scene.AddComponent(id, button);
    return id;
}

void LevelScreen::BuildBars() {
    scene::Scene& scene = ui_.scene;
    RectTransform topRect;
    topRect.anchorMin = {0.0f, 1.0f};
    topRect.anchorMax = {1.0f, 1.0f};
    topRect.pivot = {0.5f, 1.0f};
    topRect.sizeDelta = {0.0f, 170.0f};
    ui::Image bar;
    bar.sprite = "hud_top_bar";
    topUI = ui::CreateImage(scene, "TopUI", Canvas, topRect, bar);
    kit::CreateRoundButton(scene, "home", topUI, {90.0f, -4.0f}, "home",
                           [this] { homeTransition_.PerformTransition(); }, {0.0f, 0.5f});
    kit::CreateRoundButton(scene, "settings", topUI, {-90.0f, -4.0f}, "settings",
                           [this] { OnSettingsButtonPressed(); }, {1.0f, 0.5f});
    coinsWidget_ = std::make_unique<economy::BuyCoinsWidget>(
        ui_, this, topUI, RectTransform::Fixed({288.0f, 88.0f}, {170.0f, -4.0f}),
        economy::ShopServices{services_.gameConfig, &services_.coins});
    livesWidget_ = std::make_unique<economy::BuyLivesWidget>(
        ui_, this, topUI, RectTransform::Fixed({288.0f, 88.0f}, {-170.0f, -4.0f}),
        services_.gameConfig);
    ui::ShiftSortingOrder(scene, topUI, kBarOrder);

    struct Entry {
        const char* name;
        float x;
        std::function<void()> onClick;
    };
    const Entry entries[] = {
        {"shop", -420.0f, [this] { OnShopButtonPressed(0); }},
        {"cake", -140.0f, [this] { OnCakeLibraryButtonPressed(); }},
        {"ranking", 140.0f, [this] { OnRankingButtonPressed(); }},
        {"video", 420.0f, [this] { OnAdsReward(); }},
    };
    for (const Entry& entry : entries) {
        const scene::ObjectId button = kit::CreateRoundButton(
            scene, entry.name, Canvas, {entry.x, 110.0f}, entry.name, entry.onClick, {0.5f, 0.0f});
        if (std::string_view(entry.name) == "cake") {
            cakeImg_ = kit::CreatePicture(scene, "CakeUpdate", button,
                                          RectTransform::Fixed({110.0f, 110.0f}, {0.0f, 120.0f}),
                                          "cake_locked");
            const auto catalogue = LoadShippedCatalogue();
            const auto picture =
                catalogue ? CakeUpdatePicture(*catalogue, persistence::SQLService::instance(),
                                              ui_.services.prefs)
                          : std::nullopt;
            kit::SetSprite(scene, cakeImg_, picture.value_or("cake_locked"));
            kit::SetShown(scene, cakeImg_, picture.has_value());
        }
        ui::ShiftSortingOrder(scene, button, kBarOrder);
        bottomUI.push_back(button);
    }
}

std::string LevelScreen::CakeUpdateSprite() const {
    return ui_.scene.IsAlive(cakeImg_) && ui_.scene.ActiveSelf(cakeImg_)
               ? kit::GetSprite(ui_.scene, cakeImg_)
               : std::string();
}

void LevelScreen::ApplyLayoutCorrection() {
    const render::DeviceRatio ratio = ui::GameHelper::GetDeviceRes(ui_.services.screen);
    if (ratio != render::DeviceRatio::Ratio_189 && ratio != render::DeviceRatio::Ratio_198) {
        return;
    }
    scene::Scene& scene = ui_.scene;
    const auto shift = [&scene, this](scene::ObjectId id, float dy) {
        if (auto* rect = scene.GetComponent<RectTransform>(id)) {
            rect->anchoredPosition.y += dy;
            ui::Layout(scene, id, ui_.CanvasSize());
        }
    };
    shift(topUI, -kTallShift);
    for (scene::ObjectId id : bottomUI) {
        shift(id, kTallShift);
    }
}

}  // namespace cf::village
