#include "village/decoration_popup.h"

#include <algorithm>

#include "persistence/sql_service.h"
#include "platform/audio/sound_player.h"
#include "platform/prefs/preferences.h"
#include "ui/base_screen.h"
#include "ui/elements.h"
#include "ui/popup_kit.h"
#include "village/main_screen.h"
#include "village/village_layout.h"

namespace cf::village {

namespace kit = ui::kit;
using ui::RectTransform;

namespace {

constexpr ui::Vec2 kRowSize{520.0f, 300.0f};

int StarBalance(prefs::Preferences& prefs) {
    if (!prefs.Has("player_stars")) {
        prefs.SetInt("player_stars", 0);
    }
    return prefs.GetInt("player_stars", 0);
}

void OpenOverlay(DecorationPopup& popup, const CakeExteriorItem& item) {
    auto* screen = dynamic_cast<MainScreen*>(popup.ParentScreen);
    if (screen == nullptr) {
        return;
    }
    screen->CloseCurrentPopup();
    screen->OpenDecorationOverlay(item);
}

}  // namespace

ui::Vec2 FitIcon(ui::Vec2 native) {
    const float fit =
        std::min({1.0f, ExteriorItem::kIconBox / native.x, ExteriorItem::kIconBox / native.y});
    return {native.x * fit, native.y * fit};
}

ExteriorItem::ExteriorItem(DecorationPopup& popup, scene::ObjectId row,
                           const CakeExteriorItem& item)
    : popup_(popup), row_(row), ceItem_(&item) {
    scene::Scene& scene = popup.Context().scene;
    ui::CreateImage(scene, "Back", row, RectTransform::Stretch(),
                    ui::Image{.sprite = "panel_inner", .sortingOrder = 1, .raycastTarget = false});
    extImg =
        kit::CreatePicture(scene, "extImg", row,
                           RectTransform::Fixed({kIconBox, kIconBox}, {-120.0f, 0.0f}), item.Icon);
    kit::CreateLabel(scene, "Title", row, RectTransform::Fixed({250.0f, 60.0f}, {130.0f, 95.0f}),
                     item.Name, 34.0f);
    priceTag = kit::CreateTextButton(scene, "PriceTag", row,
                                     RectTransform::Fixed({230.0f, 110.0f}, {130.0f, -40.0f}),
                                     kit::ButtonColor::Green, "", [this] { OnBuy(); });
    priceContainer = ui::CreateElement(scene, "PriceLabel", priceTag, RectTransform::Stretch());
    kit::CreatePicture(scene, "Star", priceContainer,
                       RectTransform::Fixed({60.0f, 60.0f}, {-60.0f, 4.0f}), "icon_star");
    extPrice = kit::CreateLabel(scene, "Price", priceContainer,
                                RectTransform::Fixed({120.0f, 70.0f}, {30.0f, 4.0f}),
                                std::to_string(item.Price), kit::kBodySize, kit::kWhite);
    selectButton = kit::CreateTextButton(scene, "Select", row,
                                         RectTransform::Fixed({230.0f, 110.0f}, {130.0f, -40.0f}),
                                         kit::ButtonColor::Orange, "", [this] { OnSelect(); });
    selectTag = kit::CreateLabel(scene, "selectTag", selectButton, RectTransform::Stretch(),
                                 "Select", kit::kBodySize, kit::kWhite);
    useTag = kit::CreateLabel(scene, "useTag", selectButton, RectTransform::Stretch(), "In use",
                              kit::kBodySize, kit::kWhite);
    lockIcon = kit::CreatePicture(scene, "lockIcon", row,
                                  RectTransform::Fixed({90.0f, 90.0f}, {130.0f, -40.0f}),
                                  "powerup_locked");
    kit::CreateLabel(scene, "Level", lockIcon, RectTransform::Fixed({240.0f, 50.0f}, {0, -70.0f}),
                     "Level " + std::to_string(item.Level + 1), 32.0f);
    // Everything of the row above its card.
    for (const scene::ObjectId child : scene.Children(row)) {
        if (scene.Name(child) != "Back") {
            ui::ShiftSortingOrder(scene, child, 2);
        }
    }
    SetExteriorData(item);
}

bool ExteriorItem::LevelQualify() const {
    return ceItem_->Level < popup_.Services().prefs.GetInt("next_level", 1);
}

void ExteriorItem::SetExteriorData(const CakeExteriorItem& item) {
    ceItem_ = &item;
    scene::Scene& scene = popup_.Context().scene;
    kit::SetSprite(scene, extImg, item.Icon);
    // The picture at its own size, shrunk uniformly until neither side exceeds the box.
    const ui::Vec2 fitted = FitIcon(layout::PlaceSize(item.Type));
    if (auto* rect = scene.GetComponent<RectTransform>(extImg)) {
        rect->sizeDelta = fitted;
    }
    const bool qualify = LevelQualify();
    persistence::SQLService* sql = persistence::SQLService::instance();
    const auto owned = sql != nullptr ? sql->GetExterior(item.Name) : std::nullopt;
    scene.SetActive(priceTag, !owned);
    scene.SetActive(selectButton, owned.has_value());
    scene.SetActive(lockIcon, !qualify);
    if (owned) {
        scene.SetActive(useTag, owned->Using == 1);
        scene.SetActive(selectTag, owned->Using != 1);
        return;
    }
    kit::SetText(scene, extPrice, std::to_string(item.Price));
    kit::SetSprite(scene, priceTag,
                   kit::ButtonSprite(StarBalance(popup_.Services().prefs) < item.Price
                                         ? kit::ButtonColor::Grey
                                         : kit::ButtonColor::Green));
    scene.SetActive(priceContainer, qualify);
}

void ExteriorItem::OnBuy() {
    if (!LevelQualify() || StarBalance(popup_.Services().prefs) < ceItem_->Price) {
        return;
    }
    popup_.Services().sound.PlaySoundFx("coin");
    OpenOverlay(popup_, *ceItem_);
}

void ExteriorItem::OnSelect() {
    if (!LevelQualify()) {
        return;
    }
    OpenOverlay(popup_, *ceItem_);
}

DecorationPopup::DecorationPopup(ui::UiContext& ui, scene::ObjectId root,
                                 std::shared_ptr<const CakeGameData> catalogue)
    : AnimatedPopup(ui, root, {1160.0f, 1500.0f}), catalogue_(std::move(catalogue)) {
    scene::Scene& scene = GetScene();
    kit::CreateTitle(scene, content_, "Decorations");
    kit::CreateCloseButton(scene, content_, [this] { Close(); });
    if (!catalogue_) {
        return;
    }
    std::vector<const CakeExteriorItem*> sorted;
    for (const CakeExteriorItem& item : catalogue_->exteriorsData.Items) {
        sorted.push_back(&item);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
        return a->Level != b->Level ? a->Level < b->Level : a->Price < b->Price;
    });
    const scene::ObjectId list =
        ui::CreateElement(scene, "List", content_, RectTransform::Fixed({1080.0f, 1240.0f}));
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const int slot = static_cast<int>(i) % kRowsPerPage;
        const ui::Vec2 at{(slot % 2 == 0 ? -270.0f : 270.0f), 465.0f - (slot / 2) * 310.0f};
        const scene::ObjectId row =
            ui::CreateElement(scene, sorted[i]->Name, list, RectTransform::Fixed(kRowSize, at));
        rows_.push_back(std::make_unique<ExteriorItem>(*this, row, *sorted[i]));
    }
    kit::CreateTextButton(scene, "previous", content_,
                          RectTransform::Fixed({260.0f, 110.0f}, {-360.0f, -660.0f}),
                          kit::ButtonColor::Orange, "Back", [this] { ShowPage(page_ - 1); });
    kit::CreateTextButton(scene, "next", content_,
                          RectTransform::Fixed({260.0f, 110.0f}, {360.0f, -660.0f}),
                          kit::ButtonColor::Orange, "More", [this] { ShowPage(page_ + 1); });
    pageLabel_ = kit::CreateLabel(scene, "PageLabel", content_,
                                  RectTransform::Fixed({300.0f, 80.0f}, {0.0f, -660.0f}), "");
    ShowPage(0);
}

int DecorationPopup::PageCount() const {
    return std::max(1, (static_cast<int>(rows_.size()) + kRowsPerPage - 1) / kRowsPerPage);
}

void DecorationPopup::ShowPage(int page) {
    page_ = std::clamp(page, 0, PageCount() - 1);
    scene::Scene& scene = GetScene();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        scene.SetActive(rows_[i]->Row(), static_cast<int>(i) / kRowsPerPage == page_);
    }
    kit::SetText(scene, pageLabel_,
                 std::to_string(page_ + 1) + " / " + std::to_string(PageCount()));
}

const ExteriorItem* DecorationPopup::Row(std::string_view name) const {
    for (const auto& row : rows_) {
        if (row->Item().Name == name) {
            return row.get();
        }
    }
    return nullptr;
}

void DecorationPopup::Reveal(std::string_view button) {
    const std::string_view name = button.substr(0, button.find('/'));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i]->Item().Name == name) {
            ShowPage(static_cast<int>(i) / kRowsPerPage);
        }
    }
}

const ExteriorItem* DecorationPopup::GetTutorialExterior() const {
    if (!catalogue_ || catalogue_->exteriorsData.Items.empty()) {
        return nullptr;
    }
    return Row(catalogue_->exteriorsData.Items[0].Name);
}

}  // namespace cf::village
