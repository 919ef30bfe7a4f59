#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/check_for_free_lives.h"
#include "economy/shop/balance_widgets.h"
#include "economy/shop/shop_screen.h"
#include "online/reward_event.h"
#include "ui/base_screen.h"
#include "ui/transition.h"
#include "village/level_map_buttons.h"
#include "village/level_map_scroll.h"
#include "village/level_screen_services.h"

namespace cf::play {
class StartGamePopup;
}
namespace cf::village {

class LevelTutorial;

// The level map: one tall strip of ten chapter pieces with a button per level, the player's
// avatar on the current level, the cloud over what lies ahead, a top bar (home, balances,
// settings) and a bottom bar (shop, cake library, ranking, rewarded video). Built anew on every
// visit; buttons take their state from the stored progress then.
//
// The map stays still until the avatar has reached its place: at once, or after a 0.5 s wait and
// a 0.8 s walk when the last level won opened the next one.
class LevelScreen final : public ui::BaseScreen,
                          public economy::PowerupCountsScreen,
                          public economy::FreeLivesScreen {
public:
    static constexpr std::string_view kName = "LevelScreen";
    static constexpr float kWalkDelay = 0.5f;
    static constexpr float kWalkSeconds = 0.8f;
    static constexpr float kTransitionSeconds = 0.3f;

    LevelScreen(ui::UiContext& ui, LevelScreenServices services);
    ~LevelScreen() override;

    // A button by name ("level/12", "home", "shop", ...); a level button is scrolled into view
    // first, so a tap on its centre reaches it. Null for an unknown name.
    scene::ObjectId FindButton(std::string_view name) override;
    // Every button name, levels as "level/<n>" (1 to the level count).
    std::vector<std::string> ButtonNames() const;

    void InitLevelMap(int nextLevel);
    void CheckOpenRatePopup(int nextLevel);
    void OnShopButtonPressed(int tab);
    void OnCakeLibraryButtonPressed();
    void OnRankingButtonPressed();
    void OnSettingsButtonPressed();
    void OnAdsReward();
    void RewardDone();
    void RewardFail();
    void OnLevelButtonPressed(int level);
    // What the home button does: back to the village.
    void GoHome();
    // The player has a life to start a level with.
    bool HasLives() const;
    // The level-map tutorial while it exists (it removes itself when done); else null.
    LevelTutorial* Tutorial() const { return tutorial_.get(); }

    void UpdatePowerupAmount() override;
    economy::CheckForFreeLives* GetFreeLivesChecker() override { return freeLives_.get(); }

    // What the map shows, for the dump and tests.
    const LevelButton* Button(int level) const;
    int LevelCount() const { return static_cast<int>(buttons_.size()); }
    // The level the avatar stands at; while it walks, the level it left. 0 before the start.
    int AvatarLevel() const { return avatarLevel_; }
    // CakeUpdate's picture over the cake button: the recipe in progress; empty while hidden.
    std::string CakeUpdateSprite() const;
    // The first level under the cloud; 0 when there is no cloud (all levels reached).
    int CloudLevel() const { return cloudLevel_; }
    int ExploredPieces() const { return exploredPieces_; }
    bool ScrollingEnabled() const { return scroller_.Enabled(); }
    const MapScroller& Scroller() const { return scroller_; }
    // The canvas height of a level's button centre as the map now lies.
    float ButtonScreenY(int level) const;
    // Buttons (and pieces) far outside the view are switched off; this many are on.
    int ActiveButtons() const;

    scene::ObjectId scrollRect;  // the map's view
    scene::ObjectId scrollView;  // the strip that scrolls
    scene::ObjectId levelMaps;   // the ten pieces, children 0 to 9
    std::vector<std::string> levelMapSprites;
    scene::ObjectId restrictedView;
    scene::ObjectId cloudBlock;
    scene::ObjectId avatarMarker;
    std::string userAvatar = "map_avatar";
    scene::ObjectId topUI;
    std::vector<scene::ObjectId> bottomUI;
    scene::ObjectId startPopup;  // the open start popup's root, or none

protected:
    void Start() override;
    void Update(float dt) override;

private:
    scene::ObjectId cakeImg_;
    void BuildBars();
    void BuildMap();
    scene::ObjectId BuildLevelButton(int level, int next);
    void ApplyLayoutCorrection();
    void PlaceCloud(int nextLevel);
    void PlaceAvatar(int nextLevel);
    void FinishAvatar(int level);
    void CentreOn(int level);
    void ApplyScroll();
    void UpdateLimits();
    void UpdateCulling();
    void ReadPointer(float dt);
    bool PopupOpen(std::string_view resourceName) const;
    scene::Vec3 StripPoint(ui::Vec2 mapPoint) const;

    LevelScreenServices services_;
    std::unique_ptr<economy::CheckForFreeLives> freeLives_;
    std::unique_ptr<economy::BuyCoinsWidget> coinsWidget_;
    std::unique_ptr<economy::BuyLivesWidget> livesWidget_;
    std::vector<scene::ObjectId> buttons_;  // by level - 1
    ui::ScreenTransition homeTransition_;
    MapScroller scroller_;
    ui::Vec2 viewSize_{};
    float sinceDrag_ = 1.0f;  // seconds since a drag ended: its release is no tap
    float appliedPosition_ = 0.0f;
    bool cullingDirty_ = true;
    online::RewardHandlerId rewardDone_{};
    online::RewardHandlerId rewardFail_{};
    bool watchingVideo_ = false;
    int avatarLevel_ = 0;
    int cloudLevel_ = 0;
    int exploredPieces_ = 0;
    std::unique_ptr<LevelTutorial> tutorial_;
};

}  // namespace cf::village
