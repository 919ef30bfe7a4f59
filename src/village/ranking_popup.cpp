#include "village/ranking_popup.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/http/url.h"
#include "ui/popup_kit.h"
#include "ui/rect_transform.h"

namespace cf::village {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

constexpr float kAvatarSide = 150.0f;
constexpr float kViewportHeight = 1240.0f;  // six rows and a half; a longer table is scaled to fit

scene::ObjectId Child(const scene::Scene& scene, scene::ObjectId parent, std::string_view name) {
    for (const scene::ObjectId child : scene.Children(parent)) {
        if (scene.Name(child) == name) {
            return child;
        }
    }
    return {};
}

// The rank, name and level labels of a row, found by name as the design lays them out.
struct RowLabels {
    scene::ObjectId num;
    scene::ObjectId name;
    scene::ObjectId level;
};

RowLabels Labels(const scene::Scene& scene, scene::ObjectId row) {
    return {Child(scene, Child(scene, row, "num_bg"), "num"), Child(scene, row, "name"),
            Child(scene, Child(scene, row, "level_bg"), "level")};
}

scene::ObjectId CreateRow(scene::Scene& scene, scene::ObjectId parent, const std::string& name,
                          RectTransform rect) {
    const scene::ObjectId row = ui::CreateImage(scene, name, parent, rect,
                                                {.sprite = "panel_inner", .raycastTarget = false});
    const scene::ObjectId numBg = kit::CreatePicture(
        scene, "num_bg", row, RectTransform::Fixed({120, 120}, {-330, 0}), "badge_count");
    kit::CreateLabel(scene, "num", numBg, RectTransform::Stretch(), "", kit::kSmallSize,
                     kit::kWhite);
    kit::CreatePicture(scene, "avatar", row,
                       RectTransform::Fixed({kAvatarSide, kAvatarSide}, {-180, 0}),
                       "avatar_default");
    kit::CreateLabel(scene, "name", row, RectTransform::Fixed({360, 100}, {80, 0}), "",
                     kit::kBodySize);
    const scene::ObjectId levelBg = kit::CreatePicture(
        scene, "level_bg", row, RectTransform::Fixed({160, 88}, {320, 0}), "level_plate");
    kit::CreateLabel(scene, "level", levelBg, RectTransform::Stretch(), "", kit::kSmallSize);
    return row;
}

}  // namespace

RankingPopup::RankingPopup(ui::UiContext& ui, scene::ObjectId root, online::PlayFabController* pfc,
                           http::HttpClient* http, online::SocialLogin* fbm)
    : AnimatedPopup(ui, root, {1000, 1720}), FBM(fbm), PFC(pfc), http_(http) {
    scene::Scene& scene = GetScene();
    kit::CreateTitle(scene, content_, "Leaderboard", 680.0f);
    const scene::ObjectId viewport = ui::CreateElement(
        scene, "viewport", content_, RectTransform::Fixed({RowWidth, kViewportHeight}, {0, 110}));
    // Hangs from the viewport's top edge, so growing and fitting keep the first row in place.
    RectTransform contentRect = RectTransform::Fixed({RowWidth, 0}, {0, 0}, {0.5f, 1.0f});
    contentRect.pivot = {0.5f, 1.0f};
    scrollView = ui::CreateElement(scene, "scrollContent", viewport, contentRect);
    for (int i = 0; i < TableRows; ++i) {
        const float y = -RowHeight * (static_cast<float>(i) + 0.5f);
        ranksArr.push_back(
            CreateRow(scene, scrollView, "row" + std::to_string(i),
                      RectTransform::Fixed({RowWidth, RowHeight - 10}, {0, y}, {0.5f, 1.0f})));
        kit::SetShown(scene, ranksArr.back(), false);
    }
    ranksArr.push_back(CreateRow(scene, content_, "own",
                                 RectTransform::Fixed({RowWidth, RowHeight - 10}, {0, -640})));
    for (const scene::ObjectId row : ranksArr) {
        tab1Avatars.push_back(Child(scene, row, "avatar"));
    }
    kit::CreateTextButton(scene, "share", content_, RectTransform::Fixed({320, 128}, {0, -790}),
                          kit::ButtonColor::Green, "Share", [this] { OnShareButtonPressed(); });
    kit::CreateCloseButton(scene, content_, [this] { OnCloseButtonPressed(); });
    // Background: an open leaderboard must not keep a headless run from coming to rest.
    poll_ = ui_.sequencer.Every(PollSeconds, [this] { RefreshData(); },
                                {.background = true, .name = "RankingPopup polling"});
}

RankingPopup::~RankingPopup() {
    ui_.sequencer.Stop(poll_);
}

void RankingPopup::RefreshData() {
    if (!PFC) {
        return;
    }
    if (!UpdateDataSuccess) {
        FillTable();
    }
    if (!UpdateUserDataSuccess) {
        FillOwnRow();
    }
}

void RankingPopup::FillTable() {
    if (PFC->isDataReady != 1 || !PFC->totalRanks) {
        return;
    }
    UpdateDataSuccess = true;
    scene::Scene& scene = GetScene();
    const auto& table = *PFC->totalRanks;
    for (int i = 0; i < TableRows; ++i) {
        const scene::ObjectId row = ranksArr[static_cast<std::size_t>(i)];
        if (i >= static_cast<int>(table.size())) {
            kit::SetShown(scene, row, false);
            continue;
        }
        const online::PlayerLeaderboardEntry& entry = table[static_cast<std::size_t>(i)];
        FillRow(i, entry);
        kit::SetShown(scene, row, true);
        if (kit::GetSprite(scene, tab1Avatars[static_cast<std::size_t>(i)]) == defaultAvatar &&
            http::IsAbsoluteHttpUrl(entry.Profile.AvatarUrl)) {
            LoadAvatar(i, entry.Profile.AvatarUrl);
        }
    }
    const float height = RowHeight * static_cast<float>(table.size());
    // No scrolling yet: a table taller than the viewport is shrunk to fit it, about the
    // content's centre, so the centre moves down to keep the first row at the top.
    const float fit = height > kViewportHeight ? kViewportHeight / height : 1.0f;
    if (auto* rect = scene.GetComponent<RectTransform>(scrollView)) {
        rect->sizeDelta = {RowWidth, height};
        rect->anchoredPosition = {0.0f, 0.5f * height * (1.0f - fit)};
        ui::Layout(scene, scrollView, {});
    }
    scene.SetLocalScale(scrollView, {fit, fit, 1.0f});
}

void RankingPopup::FillOwnRow() {
    if (PFC->isUserDataReady != 1 || !PFC->userTotalRank) {
        return;
    }
    FillRow(OwnRow, *PFC->userTotalRank);
    // A player without a picture is common: the placeholder stays, with nothing to log.
    if (!PFC->userTotalRank->Profile.AvatarUrl.empty()) {
        LoadAvatar(OwnRow, PFC->userTotalRank->Profile.AvatarUrl);
    }
    UpdateUserDataSuccess = true;
}

void RankingPopup::FillRow(int index, const online::PlayerLeaderboardEntry& entry) {
    scene::Scene& scene = GetScene();
    const RowLabels labels = Labels(scene, ranksArr[static_cast<std::size_t>(index)]);
    kit::SetText(scene, labels.num, std::to_string(entry.Position + 1));
    kit::SetText(scene, labels.name, entry.Profile.DisplayName);
    kit::SetText(scene, labels.level, std::to_string(entry.StatValue));
}

void RankingPopup::LoadAvatar(int index, const std::string& url) {
    if (!http_) {
        return;
    }
    online::DownloadAvatar(
        *http_, url,
        [this, index, alive = std::weak_ptr<char>(alive_)](const online::AvatarSprite& avatar) {
            if (alive.expired()) {
                return;
            }
            scene::Scene& scene = GetScene();
            const scene::ObjectId image = tab1Avatars[static_cast<std::size_t>(index)];
            kit::SetSprite(scene, image, avatar.sprite);
            // Shown whole: the longer side fills the frame.
            const float side = static_cast<float>(std::max(avatar.width, avatar.height));
            if (auto* rect = scene.GetComponent<RectTransform>(image)) {
                rect->sizeDelta = {kAvatarSide * static_cast<float>(avatar.width) / side,
                                   kAvatarSide * static_cast<float>(avatar.height) / side};
                ui::Layout(scene, image, {});
            }
        });
}

std::string RankingPopup::DumpRanking() const {
    const scene::Scene& scene = GetScene();
    const auto row = [&](int index) {
        const scene::ObjectId id = ranksArr[static_cast<std::size_t>(index)];
        const RowLabels labels = Labels(scene, id);
        const auto number = [&](scene::ObjectId label) {
            const std::string text = kit::GetText(scene, label);
            return text.empty() ? nlohmann::json(nullptr) : nlohmann::json(std::stoi(text));
        };
        return nlohmann::json{
            {"rank", number(labels.num)},
            {"name", kit::GetText(scene, labels.name)},
            {"value", number(labels.level)},
            {"avatar",
             kit::GetSprite(scene, tab1Avatars[static_cast<std::size_t>(index)]) != defaultAvatar}};
    };
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < TableRows; ++i) {
        if (scene.ActiveSelf(ranksArr[static_cast<std::size_t>(i)])) {
            rows.push_back(row(i));
        }
    }
    return nlohmann::json{{"rows", std::move(rows)},
                          {"own", UpdateUserDataSuccess ? row(OwnRow) : nlohmann::json(nullptr)}}
        .dump();
}

void RegisterRankingPopup(ui::PopupLibrary& library, RankingServices services) {
    library.Register(
        std::string(RankingPopup::Name), [services](ui::UiContext& ui, scene::ObjectId parent) {
            const scene::ObjectId root =
                ui::CreateElement(ui.scene, "RankingPopup", parent, RectTransform::Stretch());
            return std::unique_ptr<ui::Popup>(std::make_unique<RankingPopup>(
                ui, root, services.controller, services.http, services.fbm));
        });
}

}  // namespace cf::village
