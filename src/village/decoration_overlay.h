#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/sequence/sequencer.h"
#include "ui/ui_context.h"
#include "village/building.h"
#include "village/decoration_place.h"

namespace cf::village {

// A decoration group: its object and its places, in order.
struct DecorationGroup {
    scene::ObjectId root;
    std::vector<std::unique_ptr<Exterior>> places;
};
using DecorationGroups = std::array<DecorationGroup, kDecorationTypeCount>;

// What the overlay asks of the village screen.
struct OverlayHooks {
    std::function<void(bool)> activeMapVisual;
    std::function<void()> reopenPopup;
    std::function<void(float)> moveCameraTo;  // a place's height in the scene
    std::function<void(const CakeExteriorItem&, const CakeExteriorItem*)> addExteriorDB;
};

// The placement overlay over the village (DecorationPositionOverlay): the previewed decoration
// blinks at every place of its group until "apply" lands it there (0.1 s apart, paving all at
// once) or "cancel" puts back what was there.
class DecorationPositionOverlay {
public:
    static constexpr double kApplyInterval = 0.1;

    DecorationPositionOverlay(ui::UiContext& ui, scene::ObjectId canvas, DecorationGroups& groups,
                              Building* store, OverlayHooks hooks);
    ~DecorationPositionOverlay();
    DecorationPositionOverlay(const DecorationPositionOverlay&) = delete;
    DecorationPositionOverlay& operator=(const DecorationPositionOverlay&) = delete;

    bool Shown() const;
    void Open(const CakeExteriorItem& item);
    void SetSample(const CakeExteriorItem& item);
    void SetBasic(const CakeExteriorItem& item);
    void ReOpenPopUp(bool reopen) { reOpen = reopen; }
    void OnApplyButtonPressed();
    void OnCancelButtonPressed();
    void Close();

    int currentType = -1;
    const CakeExteriorItem* sampleItem = nullptr;
    bool reOpen = false;
    bool applyingExt = false;
    scene::ObjectId root() const { return root_; }

private:
    DecorationGroup* Group();

    ui::UiContext& ui_;
    DecorationGroups& decorationGroups_;
    Building* store_;
    OverlayHooks hooks_;
    scene::ObjectId root_;
    std::vector<sequence::TaskId> steps_;
};

}  // namespace cf::village
