#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/animated_popup.h"
#include "ui/popup_library.h"
#include "village/catalogue_data.h"

namespace cf::village {

class DecorationPopup;

// A popup picture of `native` size, scaled uniformly so that neither side exceeds 250.
ui::Vec2 FitIcon(ui::Vec2 native);

// One row of the decoration popup: the decoration's picture fitted into 250 x 250, and either its
// price button (grey when unaffordable) or, once owned, its select button ("In use" for the one
// shown), with a lock until the decoration's level is reached. Buttons "<Name>/PriceTag" and
// "<Name>/Select".
class ExteriorItem {
public:
    static constexpr float kIconBox = 250.0f;

    ExteriorItem(DecorationPopup& popup, scene::ObjectId row, const CakeExteriorItem& item);

    void SetExteriorData(const CakeExteriorItem& item);
    bool LevelQualify() const;
    void OnBuy();
    void OnSelect();

    const CakeExteriorItem& Item() const { return *ceItem_; }
    scene::ObjectId Row() const { return row_; }
    scene::ObjectId extImg;
    scene::ObjectId priceTag;
    scene::ObjectId priceContainer;
    scene::ObjectId extPrice;
    scene::ObjectId selectTag;
    scene::ObjectId useTag;
    scene::ObjectId selectButton;
    scene::ObjectId lockIcon;

private:
    DecorationPopup& popup_;
    scene::ObjectId row_;
    const CakeExteriorItem* ceItem_;
};

// "Popups/DecorationPopup": the catalogue's decorations sorted by level, then price, a page of
// rows at a time ("next", "previous").
class DecorationPopup final : public ui::AnimatedPopup {
public:
    static constexpr std::string_view kResource = "Popups/DecorationPopup";
    static constexpr int kRowsPerPage = 8;

    DecorationPopup(ui::UiContext& ui, scene::ObjectId root,
                    std::shared_ptr<const CakeGameData> catalogue);

    // The rows in the order shown.
    const std::vector<std::unique_ptr<ExteriorItem>>& Rows() const { return rows_; }
    const ExteriorItem* Row(std::string_view name) const;
    int Page() const { return page_; }
    int PageCount() const;
    void ShowPage(int page);
    // Turns to the page of the row whose button `button` ("<Name>/...") names; for drivers.
    void Reveal(std::string_view button);
    // The row the Store tutorial points at: the catalogue's entry 0.
    const ExteriorItem* GetTutorialExterior() const;
    ui::UiContext& Context() const { return ui_; }

private:
    std::shared_ptr<const CakeGameData> catalogue_;
    std::vector<std::unique_ptr<ExteriorItem>> rows_;
    scene::ObjectId pageLabel_;
    int page_ = 0;
};

}  // namespace cf::village
