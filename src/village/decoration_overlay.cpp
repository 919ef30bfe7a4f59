#include "village/decoration_overlay.h"

#include "ui/elements.h"
#include "ui/popup_kit.h"

namespace cf::village {

namespace kit = ui::kit;
using ui::RectTransform;

DecorationPositionOverlay::DecorationPositionOverlay(ui::UiContext& ui, scene::ObjectId canvas,
                                                     DecorationGroups& groups, Building* store,
                                                     OverlayHooks hooks)
    : ui_(ui), decorationGroups_(groups), store_(store), hooks_(std::move(hooks)) {
    scene::Scene& scene = ui.scene;
    RectTransform bottom;
    bottom.anchorMin = {0.0f, 0.0f};
    bottom.anchorMax = {1.0f, 0.0f};
    bottom.sizeDelta = {0.0f, 220.0f};
    // Above the bottom bar, clear of its buttons that stay.
    bottom.anchoredPosition = {0.0f, 340.0f};
    root_ = ui::CreateElement(scene, "DecorationPositionOverlay", canvas, bottom);
    kit::CreateTextButton(scene, "cancel", root_,
                          RectTransform::Fixed({360.0f, 140.0f}, {-240.0f, 0.0f}),
                          kit::ButtonColor::Red, "Cancel", [this] { OnCancelButtonPressed(); });
    kit::CreateTextButton(scene, "apply", root_,
                          RectTransform::Fixed({360.0f, 140.0f}, {240.0f, 0.0f}),
                          kit::ButtonColor::Green, "Apply", [this] { OnApplyButtonPressed(); });
    ui::ShiftSortingOrder(scene, root_, 30);
    scene.SetActive(root_, false);
}

DecorationPositionOverlay::~DecorationPositionOverlay() {
    for (const sequence::TaskId step : steps_) {
        ui_.sequencer.Stop(step);
    }
}

bool DecorationPositionOverlay::Shown() const {
    return ui_.scene.ActiveSelf(root_);
}

DecorationGroup* DecorationPositionOverlay::Group() {
    if (currentType < 0 || currentType >= kDecorationTypeCount) {
        return nullptr;
    }
    return &decorationGroups_[static_cast<std::size_t>(currentType)];
}

void DecorationPositionOverlay::Open(const CakeExteriorItem& item) {
    if (Shown()) {
        return;
    }
    ui_.scene.SetActive(root_, true);
    if (hooks_.activeMapVisual) {
        hooks_.activeMapVisual(true);
    }
    SetSample(item);
    ReOpenPopUp(true);
}

void DecorationPositionOverlay::SetSample(const CakeExteriorItem& item) {
    sampleItem = &item;
    currentType = static_cast<int>(item.Type);
    DecorationGroup* group = Group();
    ui_.scene.SetActive(group->root, true);
    for (const auto& place : group->places) {
        place->SetExampleExterior(item);
    }
    if (group->places.size() == 1 && hooks_.moveCameraTo) {
        hooks_.moveCameraTo(ui_.scene.LocalPosition(group->places[0]->Root()).y);
    }
}

void DecorationPositionOverlay::SetBasic(const CakeExteriorItem& item) {
    sampleItem = &item;
    currentType = static_cast<int>(item.Type);
    DecorationGroup* group = Group();
    ui_.scene.SetActive(group->root, true);
    for (const auto& place : group->places) {
        place->CheckRotate(item);
    }
}

void DecorationPositionOverlay::OnApplyButtonPressed() {
    DecorationGroup* group = Group();
    if (applyingExt || group == nullptr || sampleItem == nullptr) {
        return;
    }
    const CakeExteriorItem* prevItem = nullptr;
    for (const auto& place : group->places) {
        if (place->GetExteriorItem() != nullptr) {
            prevItem = place->GetExteriorItem();
            break;
        }
    }
    if (hooks_.addExteriorDB) {
        hooks_.addExteriorDB(*sampleItem, prevItem);
    }
    if (store_ != nullptr) {
        store_->CheckNotification();
    }
    applyingExt = true;
    for (const auto& place : group->places) {
        place->SetPreviewScale(0.0f);
    }
    const double interval = sampleItem->Type == DecorationType::Tile ? 0.0 : kApplyInterval;
    const CakeExteriorItem& item = *sampleItem;
    const auto finish = [this] {
        steps_.clear();
        applyingExt = false;
        Close();
    };
    if (interval <= 0.0) {
        for (const auto& place : group->places) {
            place->SetApplyData(item);
        }
        finish();
        return;
    }
    // Place i lands at i × interval; the sequence ends one interval after the last.
    for (std::size_t i = 0; i < group->places.size(); ++i) {
        Exterior* place = group->places[i].get();
        if (i == 0) {
            place->SetApplyData(item);
        } else {
            steps_.push_back(ui_.sequencer.After(interval * static_cast<double>(i),
                                                 [place, &item] { place->SetApplyData(item); }));
        }
    }
    steps_.push_back(
        ui_.sequencer.After(interval * static_cast<double>(group->places.size()), finish));
}

void DecorationPositionOverlay::OnCancelButtonPressed() {
    DecorationGroup* group = Group();
    if (applyingExt || group == nullptr) {
        return;
    }
    for (const auto& place : group->places) {
        place->SetPreviousData();
    }
    const bool reopen = reOpen;
    Close();
    if (reopen && hooks_.reopenPopup) {
        hooks_.reopenPopup();
    }
}

void DecorationPositionOverlay::Close() {
    reOpen = false;
    currentType = -1;
    sampleItem = nullptr;
    ui_.scene.SetActive(root_, false);
    if (hooks_.activeMapVisual) {
        hooks_.activeMapVisual(false);
    }
}

}  // namespace cf::village
