#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/playfab_controller.h"
#include "online/social_login.h"
#include "platform/http/http_client.h"
#include "platform/sequence/sequencer.h"
#include "ui/animated_popup.h"
#include "ui/popup_library.h"

namespace cf::village {

// The leaderboard: the ten best players of "Level" and the player's own row, filled from the
// controller's cache. Once a second (for as long as it is open) it looks whether the cache has
// arrived; it fills the table and the own row once each, and fetches each row's avatar, showing
// the placeholder until then.
class RankingPopup final : public ui::AnimatedPopup {
public:
    static constexpr std::string_view Name = "Popups/RankingPopup";
    static constexpr int TableRows = 10;
    static constexpr int OwnRow = 10;
    static constexpr float RowHeight = 190.0f;
    static constexpr float RowWidth = 820.0f;
    static constexpr double PollSeconds = 1.0;

    // Any of the pointers may be null: the popup then stays empty.
    RankingPopup(ui::UiContext& ui, scene::ObjectId root, online::PlayFabController* pfc,
                 http::HttpClient* http, online::SocialLogin* fbm);
    ~RankingPopup() override;

    void RefreshData();
    void OnShareButtonPressed() {}
    void OnCloseButtonPressed() { Close(); }

    // {"rows": [{"rank", "name", "value", "avatar"}] (shown rows only), "own": null or a row}.
    std::string DumpRanking() const;

    std::vector<scene::ObjectId> ranksArr;
    std::vector<scene::ObjectId> tab1Avatars;
    scene::ObjectId scrollView;  // the scrolling content
    std::string defaultAvatar = "avatar_default";
    online::SocialLogin* FBM = nullptr;
    online::PlayFabController* PFC = nullptr;
    bool UpdateDataSuccess = false;
    bool UpdateUserDataSuccess = false;

private:
    void FillTable();
    void FillOwnRow();
    void FillRow(int index, const online::PlayerLeaderboardEntry& entry);
    void LoadAvatar(int index, const std::string& url);

    http::HttpClient* http_ = nullptr;
    sequence::TaskId poll_;
    // Downloads that finish after the popup is gone find this expired.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

struct RankingServices {
    online::PlayFabController* controller = nullptr;
    http::HttpClient* http = nullptr;
    online::SocialLogin* fbm = nullptr;
};

// Registers "Popups/RankingPopup". The services must outlive every popup made.
void RegisterRankingPopup(ui::PopupLibrary& library, RankingServices services);

}  // namespace cf::village
