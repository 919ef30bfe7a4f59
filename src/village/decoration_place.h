#pragma once

#include <string>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/sequence/sequencer.h"
#include "platform/tween/tween_engine.h"
#include "ui/ui_context.h"
#include "village/catalogue_data.h"
#include "village/village_layout.h"

namespace cf::village {

// One place of a decoration group (Exterior): what it shows, the preview while the player places
// a decoration, and the empty-place marker. Trees and fountains show a variant object per
// catalogue item, named like the item; the other kinds one picture.
class Exterior {
public:
    static constexpr float kDropSeconds = 0.5f;
    static constexpr float kBlinkPeriod = 0.8f;
    static constexpr float kDropHeight = 180.0f;

    // Makes the place under `group`; `variants` are the catalogue items of its kind.
    Exterior(ui::UiContext& ui, scene::ObjectId group, std::string name, DecorationType type,
             const layout::PlaceSpot& spot, const std::vector<const CakeExteriorItem*>& variants);
    ~Exterior();
    Exterior(const Exterior&) = delete;
    Exterior& operator=(const Exterior&) = delete;

    void SetExteriorData(const CakeExteriorItem& item);
    void SetExampleExterior(const CakeExteriorItem& item);
    // Lands the preview: "Drop" for 0.5 s unless the item is a paving tile, then shows it.
    void SetApplyData(const CakeExteriorItem& item);
    void SetPreviousData();
    void CheckRotate(const CakeExteriorItem& item);
    void SetPreviewScale(float scale);

    const CakeExteriorItem* GetExteriorItem() const { return ceItem_; }
    // The item previewed here, or null.
    const CakeExteriorItem* GetSample() const { return sample_; }
    bool flip() const { return flip_; }
    // "Blink" runs for as long as the preview waits, so it is stepped each frame rather than
    // played as a tween (an endless tween would keep the game from ever coming to rest).
    void Update(float dt);
    bool Blinking() const { return blinking_; }
    bool Dropping() const { return !drop_.IsNull(); }
    bool MarkerShown() const;
    // The picture the place shows for its applied item ("" when none is drawn).
    std::string ShownSprite() const;
    scene::ObjectId Root() const { return root_; }

private:
    void ShowApplied();
    void HideApplied();
    void SetBlink(bool on);
    void SetDrop(bool on);
    std::string IconFor(const CakeExteriorItem& item) const;

    ui::UiContext& ui_;
    DecorationType type_;
    bool flip_;
    scene::ObjectId root_;
    scene::ObjectId extImage_;
    scene::ObjectId sampleImage_;
    scene::ObjectId holderImage_;
    std::vector<scene::ObjectId> variants_;
    const CakeExteriorItem* ceItem_ = nullptr;
    const CakeExteriorItem* sample_ = nullptr;
    bool blinking_ = false;
    float blinkTime_ = 0.0f;
    tween::TweenId drop_;
    sequence::TaskId landing_;
};

}  // namespace cf::village
