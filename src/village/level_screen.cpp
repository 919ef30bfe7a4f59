#include "village/level_screen.h"

#include <algorithm>
#include <cmath>

#include "board/file_utils.h"
#include "economy/shop/buy_coins_popup.h"
#include "economy/shop/shop_popups.h"
#include "online/firebase_manager.h"
#include "online/game_ads.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "play/popups/alert_popup.h"
#include "play/popups/level_popups.h"
#include "play/popups/start_game_popup.h"
#include "ui/animated_popup.h"
#include "ui/game_helper.h"
#include "ui/pointer_router.h"
#include "ui/popup_kit.h"
#include "village/level_map_avatar.h"
#include "village/level_map_layout.h"
#include "village/level_map_rating.h"
#include "village/level_tutorial.h"

namespace cf::village {

namespace layout = map_layout;
namespace kit = ui::kit;

namespace {

constexpr std::string_view kFirstVisitKey = "first_levelScreen";
constexpr std::string_view kMissingLevelText = "This level does not exist.";
constexpr std::string_view kCakeLibrary = "Popups/CakeLibraryPopup";
constexpr std::string_view kRanking = "Popups/RankingPopup";
constexpr float kTallShift = 90.0f;

bool IsTall(render::DeviceRatio ratio) {
    return ratio == render::DeviceRatio::Ratio_189 || ratio == render::DeviceRatio::Ratio_198;
}

}  // namespace

LevelScreen::LevelScreen(ui::UiContext& ui, LevelScreenServices services)
    : BaseScreen(ui, std::string(kName)), services_(std::move(services)) {
    if (!services_.gameConfig) {
        log::Error("LevelScreen: no game configuration; lives and shops use zeros");
        services_.gameConfig = std::make_shared<board::GameConfiguration>();
    }
    if (services_.levelCount < 1 || services_.levelCount > layout::kLevelCount) {
        log::Error("LevelScreen: level count " + std::to_string(services_.levelCount) +
                   " is outside 1.." + std::to_string(layout::kLevelCount) + "; using " +
                   std::to_string(layout::kLevelCount));
        services_.levelCount = layout::kLevelCount;
    }
    freeLives_ = std::make_unique<economy::CheckForFreeLives>(services_.gameConfig, services_.lives,
                                                              services_.coins, services_.clock);
    PopupLayer = 100;
    homeTransition_.Scene = std::string(play::screen_names::Village);
    homeTransition_.Duration = kTransitionSeconds;
    homeTransition_.transition = ui.transition;
    BuildMap();
    BuildBars();
    tutorial_ = std::make_unique<LevelTutorial>(
        *this, tutorials::BuildScreenTutorialOverlay(ui.scene, "LevelTutorial", Canvas));
}

LevelScreen::~LevelScreen() {
    RewardFail();
}

void LevelScreen::Start() {
    online::FirebaseManager::SetScreenName(kName);
    prefs::Preferences& stored = ui_.services.prefs;
    if (stored.GetInt(kFirstVisitKey) == 0) {
        online::FirebaseManager::LogFirstScreen("_levelScreen");
        stored.SetInt(kFirstVisitKey, 1);
    }
    BaseScreen::Start();
    coinsWidget_->Start();
    livesWidget_->Start();

    ApplyLayoutCorrection();
    scroller_.SetEnabled(false);
    if (services_.facebookAvatar) {
        if (std::string picture = services_.facebookAvatar(); !picture.empty()) {
            userAvatar = std::move(picture);
        }
    }
    if (services_.comingFromLevelScreen) {
        services_.comingFromLevelScreen();
    }

    const int nextLevel = layout::MapLevel(stored.GetInt("next_level", 1));
    UpdateLimits();
    if (nextLevel > LevelCount()) {
        log::Info("LevelScreen: no button for level " + std::to_string(nextLevel) +
                  "; the map stays as laid out");
        scroller_.SetEnabled(true);
        ApplyScroll();
        tutorial_->Start();
        return;
    }
    PlaceCloud(nextLevel);
    CentreOn(nextLevel);
    PlaceAvatar(nextLevel);
    ApplyScroll();
    InitLevelMap(nextLevel);
    CheckOpenRatePopup(nextLevel);
    tutorial_->Start();
}

void LevelScreen::GoHome() {
    homeTransition_.PerformTransition();
}

bool LevelScreen::HasLives() const {
    return services_.lives.GetLives(*services_.gameConfig) >= 1;
}

void LevelScreen::Update(float dt) {
    freeLives_->Update(dt);
    sinceDrag_ += dt;
    const ui::Vec2 size = ui_.CanvasSize();
    if (size.x != viewSize_.x || size.y != viewSize_.y) {
        UpdateLimits();
    }
    ReadPointer(dt);
    scroller_.Step(dt);
    ApplyScroll();
    if (tutorial_) {
        tutorial_->Update();
        if (tutorial_->Removed()) {
            ui_.scene.Destroy(tutorial_->Overlay().root);
            tutorial_.reset();
        }
    }
}

void LevelScreen::ReadPointer(float dt) {
    const input::PointerState& pointer = services_.pointer;
    // A tutorial's step points at a button where it lies now: the map holds still meanwhile.
    if (!scroller_.Enabled() || HasOpenPopup() || LoadingPopups() > 0 || tutorial_ != nullptr) {
        scroller_.EndDrag();
        return;
    }
    const ui::Vec2 at = ui_.canvas.ScreenToCanvas({pointer.x, pointer.y});
    if (pointer.wentDown) {
        const scene::ObjectId pressed = ui_.pointer.Pressed();
        if (pressed == scrollRect || ui_.scene.IsDescendantOf(pressed, scrollRect)) {
            scroller_.BeginDrag(at.y);
        }
    }
    if (scroller_.Dragging()) {
        scroller_.DragTo(at.y, dt);
        if (pointer.wentUp || !pointer.held) {
            scroller_.EndDrag();
            if (scroller_.Dragged()) {
                sinceDrag_ = 0.0f;
            }
        }
    } else if (pointer.wheel != 0.0f) {
        scroller_.Wheel(pointer.wheel);
    }
}

void LevelScreen::UpdateLimits() {
    viewSize_ = ui_.CanvasSize();
    const float half = layout::kMapHeight * 0.5f - viewSize_.y * 0.5f;
    const bool tall = IsTall(ui::GameHelper::GetDeviceRes(ui_.services.screen));
    const float topPad = 200.0f + (tall ? kTallShift : 0.0f);
    const float bottomPad = 100.0f + (tall ? kTallShift : 0.0f);
    scroller_.SetLimits(-half - topPad, half + bottomPad);
    cullingDirty_ = true;
}

void LevelScreen::ApplyScroll() {
    const float position = scroller_.Position();
    if (position == appliedPosition_ && !cullingDirty_) {
        return;
    }
    appliedPosition_ = position;
    if (auto* rect = ui_.scene.GetComponent<ui::RectTransform>(scrollView)) {
        rect->anchoredPosition.y = position;
    }
    ui_.scene.SetLocalPosition(scrollView, {0.0f, position, 0.0f});
    UpdateCulling();
}

void LevelScreen::UpdateCulling() {
    cullingDirty_ = false;
    scene::Scene& scene = ui_.scene;
    const float reach = viewSize_.y * 0.5f + layout::kButtonSize * 2.0f;
    for (int level = 1; level <= LevelCount(); ++level) {
        const bool shown = std::abs(ButtonScreenY(level)) < reach;
        const scene::ObjectId id = buttons_[static_cast<std::size_t>(level - 1)];
        if (scene.ActiveSelf(id) != shown) {
            scene.SetActive(id, shown);
        }
    }
    const std::span<const scene::ObjectId> pieces = scene.Children(levelMaps);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const float centre = appliedPosition_ - layout::kMapHeight * 0.5f +
                             layout::kPieceHeight * (static_cast<float>(i) + 0.5f);
        const bool shown = std::abs(centre) < viewSize_.y * 0.5f + layout::kPieceHeight * 0.5f;
        if (scene.ActiveSelf(pieces[i]) != shown) {
            scene.SetActive(pieces[i], shown);
        }
    }
}

float LevelScreen::ButtonScreenY(int level) const {
    return scroller_.Position() - layout::kMapHeight * 0.5f + layout::ButtonPosition(level).y;
}

int LevelScreen::ActiveButtons() const {
    return static_cast<int>(std::count_if(buttons_.begin(), buttons_.end(),
                                          [this](auto id) { return ui_.scene.ActiveSelf(id); }));
}

void LevelScreen::CentreOn(int level) {
    scroller_.SetPosition(layout::kMapHeight * 0.5f - layout::ButtonPosition(level).y);
}

scene::Vec3 LevelScreen::StripPoint(ui::Vec2 mapPoint) const {
    return {mapPoint.x, mapPoint.y - layout::kMapHeight * 0.5f, 0.0f};
}

void LevelScreen::PlaceCloud(int nextLevel) {
    const render::DeviceRatio ratio = ui::GameHelper::GetDeviceRes(ui_.services.screen);
    const float edge = layout::ButtonPosition(nextLevel).y + layout::CloudOffset(ratio);
    cloudLevel_ = 0;
    for (int level = nextLevel + 1; level <= LevelCount(); ++level) {
        if (layout::ButtonPosition(level).y >= edge) {
            cloudLevel_ = level;
            break;
        }
    }
    scene::Scene& scene = ui_.scene;
    const bool shown = edge < layout::kMapHeight;
    scene.SetActive(cloudBlock, shown);
    if (auto* rect = scene.GetComponent<ui::RectTransform>(cloudBlock)) {
        rect->anchoredPosition.y = edge - layout::kMapHeight * 0.5f;
    }
    // The area beyond the cloud takes taps, so nothing there can be pressed.
    if (auto* rect = scene.GetComponent<ui::RectTransform>(restrictedView)) {
        rect->sizeDelta.y = std::clamp(layout::kMapHeight - edge, 0.0f, layout::kMapHeight);
    }
    scene.SetActive(restrictedView, shown);
    ui::Layout(scene, cloudBlock, {layout::kPieceWidth, layout::kMapHeight});
    ui::Layout(scene, restrictedView, {layout::kPieceWidth, layout::kMapHeight});
}

void LevelScreen::PlaceAvatar(int nextLevel) {
    scene::Scene& scene = ui_.scene;
    if (auto* sprite = scene.GetComponent<scene::Sprite>(avatarMarker)) {
        sprite->sprite = userAvatar;
    }
    const render::DeviceRatio ratio = ui::GameHelper::GetDeviceRes(ui_.services.screen);
    ui::Vec2 target = layout::ButtonPosition(nextLevel);
    target.y += layout::AvatarOffset(ratio);

    const prefs::Preferences& stored = ui_.services.prefs;
    const int last = stored.GetInt("last_selected_level");
    if (stored.GetInt("unlocked_next_level") == 1 && last >= 1 && last <= LevelCount() &&
        last != nextLevel) {
        ui::Vec2 from = layout::ButtonPosition(last);
        from.y += layout::kAvatarBaseOffset;
        scene.SetLocalPosition(avatarMarker, StripPoint(from));
        avatarLevel_ = last;
        const scene::ObjectId marker = avatarMarker;
        ui_.tweens.Play(tween::LocalMoveTo(marker, StripPoint(target), kWalkSeconds)
                            .SetDelay(kWalkDelay)
                            .OnComplete([this, nextLevel] { FinishAvatar(nextLevel); }));
        return;
    }
    scene.SetLocalPosition(avatarMarker, StripPoint(target));
    FinishAvatar(nextLevel);
}

void LevelScreen::FinishAvatar(int level) {
    avatarLevel_ = level;
    if (auto* avatar = ui_.scene.GetComponent<LevelAvatar>(avatarMarker)) {
        avatar->StartFloatingAnimation();
    }
    scroller_.SetEnabled(true);
}

void LevelScreen::InitLevelMap(int nextLevel) {
    scene::Scene& scene = ui_.scene;
    const std::span<const scene::ObjectId> pieces = scene.Children(levelMaps);
    exploredPieces_ =
        std::min<int>(layout::ExploredPieces(nextLevel),
                      static_cast<int>(std::min(pieces.size(), levelMapSprites.size())));
    for (int i = 0; i < exploredPieces_; ++i) {
        kit::SetSprite(scene, pieces[static_cast<std::size_t>(i)],
                       levelMapSprites[static_cast<std::size_t>(i)]);
    }
}

void LevelScreen::CheckOpenRatePopup(int nextLevel) {
    const economy::Clock& clock = services_.clock;
    const economy::LocalTime utcNow = clock.Now() - clock.UtcOffset();
    const bool popupOpen = HasOpenPopup() || LoadingPopups() > 0;
    if (!RatingReminderDue(nextLevel, popupOpen, ui_.services.prefs.GetString(kRateUsKey),
                           utcNow)) {
        return;
    }
    ui_.services.prefs.SetString(kRateUsKey, EncodeUtcTime(utcNow));
    OpenPopup<ui::Popup>(std::string(play::popup_names::Rate));
}

void LevelScreen::OnLevelButtonPressed(int level) {
    const LevelButton* button = Button(level);
    if (button == nullptr || button->state == LevelButtonState::Locked) {
        return;
    }
    if (scroller_.Dragged() && sinceDrag_ < 0.3f) {
        return;  // the release of a drag that began on this button
    }
    if (services_.lives.GetLives(*services_.gameConfig) < 1) {
        OpenPopup<ui::Popup>(std::string(play::popup_names::BuyLives));
        return;
    }
    const std::string resource = "Levels/" + std::to_string(level);
    const bool exists = services_.levelExists ? services_.levelExists(resource)
                                              : board::FileUtils::FileExists(
                                                    *board::FileUtils::NewLevelLibrary(), resource);
    if (!exists) {
        OpenPopup<play::AlertPopup>(std::string(play::popup_names::Alert),
                                    [](play::AlertPopup& alert) {
                                        if (alert.Text() != kMissingLevelText) {
                                            alert.SetText(std::string(kMissingLevelText));
                                        }
                                    });
        return;
    }
    OpenPopup<play::StartGamePopup>(std::string(play::popup_names::StartGame),
                                    [this, level](play::StartGamePopup& popup) {
                                        startPopup = popup.Root();
                                        popup.LoadLevelData(level);
                                    });
}

void LevelScreen::UpdatePowerupAmount() {
    if (startPopup.IsNull() || !ui_.scene.IsAlive(startPopup)) {
        return;
    }
    if (auto* popup = dynamic_cast<play::StartGamePopup*>(FindPopup(startPopup))) {
        popup->UpdatePowerupAmount();
    }
}

bool LevelScreen::PopupOpen(std::string_view resourceName) const {
    for (scene::ObjectId root : CurrentPopups) {
        const ui::Popup* popup = FindPopup(root);
        if (popup != nullptr && !popup->IsClosing() && popup->ResourceName == resourceName) {
            return true;
        }
    }
    return false;
}

void LevelScreen::OnShopButtonPressed(int tab) {
    if (PopupOpen(economy::shop_names::BuyCoins)) {
        return;
    }
    OpenPopup<economy::BuyCoinsPopup>(std::string(economy::shop_names::BuyCoins),
                                      [tab](economy::BuyCoinsPopup& shop) { shop.OnTab(tab); });
}

void LevelScreen::OnCakeLibraryButtonPressed() {
    if (!PopupOpen(kCakeLibrary)) {
        OpenPopup<ui::Popup>(std::string(kCakeLibrary));
    }
}

void LevelScreen::OnRankingButtonPressed() {
    if (!PopupOpen(kRanking)) {
        OpenPopup<ui::Popup>(std::string(kRanking));
    }
}

void LevelScreen::OnSettingsButtonPressed() {
    const bool tall = IsTall(ui::GameHelper::GetDeviceRes(ui_.services.screen));
    OpenPopup<ui::Popup>(
        std::string(play::popup_names::LevelSettings),
        [tall, &popupScene = ui_.scene](ui::Popup& popup) {
            auto* designed = dynamic_cast<ui::AnimatedPopup*>(&popup);
            if (!tall || designed == nullptr) {
                return;
            }
            scene::Scene& scene = popupScene;
            if (auto* rect = scene.GetComponent<ui::RectTransform>(designed->Content())) {
                rect->anchoredPosition.y -= kTallShift;
                scene::Vec3 position = scene.LocalPosition(designed->Content());
                position.y -= kTallShift;
                scene.SetLocalPosition(designed->Content(), position);
            }
        });
}

void LevelScreen::OnAdsReward() {
    online::GameAds* ads = online::GameAds::instance();
    if (ads == nullptr) {
        log::Error("LevelScreen: no advertising controller; no video shown");
        return;
    }
    RewardFail();
    rewardDone_ = ads->OnRewardDone.Subscribe([this] { RewardDone(); });
    rewardFail_ = ads->OnRewardFail.Subscribe([this] { RewardFail(); });
    ads->ShowVideo();
}

// The map grants nothing for the video: both ends only stop listening.
void LevelScreen::RewardDone() {
    RewardFail();
}

void LevelScreen::RewardFail() {
    online::GameAds* ads = online::GameAds::instance();
    if (ads != nullptr) {
        if (!rewardDone_.IsNull()) {
            ads->OnRewardDone.Unsubscribe(rewardDone_);
        }
        if (!rewardFail_.IsNull()) {
            ads->OnRewardFail.Unsubscribe(rewardFail_);
        }
    }
    rewardDone_ = {};
    rewardFail_ = {};
}

const LevelButton* LevelScreen::Button(int level) const {
    if (level < 1 || level > LevelCount()) {
        return nullptr;
    }
    return ui_.scene.GetComponent<LevelButton>(buttons_[static_cast<std::size_t>(level - 1)]);
}

scene::ObjectId LevelScreen::FindButton(std::string_view name) {
    const int level = LevelOfButtonName(name);
    if (level == 0) {
        return kit::FindButton(ui_.scene, Root(), name);
    }
    if (level > LevelCount()) {
        return scene::kNullObject;
    }
    const float y = ButtonScreenY(level);
    const float half = viewSize_.y * 0.5f - 300.0f;
    if (std::abs(y) > half) {
        CentreOn(level);
        ApplyScroll();
    }
    return buttons_[static_cast<std::size_t>(level - 1)];
}

std::vector<std::string> LevelScreen::ButtonNames() const {
    std::vector<std::string> names;
    for (int level = 1; level <= LevelCount(); ++level) {
        names.push_back(LevelButtonName(level));
    }
    for (std::string_view name : {"home", "settings", "shop", "cake", "ranking", "video"}) {
        names.emplace_back(name);
    }
    return names;
}

}  // namespace cf::village
