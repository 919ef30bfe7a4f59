#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/render/geometry.h"
#include "platform/tween/tween.h"
#include "tutorials/screen_tutorial.h"
#include "tutorials/tutorial_overlay.h"

namespace cf::ui {
class Popup;
}
namespace cf::village {

class MainScreen;
class Building;

// The village's tutorial: the welcome that points at the map, and at "next_level" 5, 8 and 11
// the unlock of the Store, the Lab or the Shop and its first use (a decoration, a cake stage, three
// free Super Bombs). One chain of steps per visit, chosen as the screen starts; each flag is
// stored when its step is tapped, so a chain left half-way is chosen again next time.
//
// The tutorial removes itself when no step is due, when its chain ends, and when the player
// leaves a step's popup by another way: Removed() turns true and the screen destroys it on its
// next frame. While it exists the village camera stays still.
class MainTutorial final : public tutorials::ScreenTutorial {
public:
    static constexpr float kPopupDelay = 0.5f;  // a popup's step shows this long after it opened
    static constexpr float kCakeDialogSeconds = 2.0f;
    static constexpr float kUnlockWait = 2.0f;
    static constexpr float kUnlockFlight = 1.0f;
    static constexpr float kUnlockStartScale = 1.5f;

    MainTutorial(village::MainScreen& mainScreen, tutorials::ScreenTutorialOverlay overlay);
    ~MainTutorial() override;

    // The first controller alive; a later one does not replace it.
    static MainTutorial* Instance();

    // When the village screen starts: chooses the chain by "next_level".
    void Start();
    // Every frame: keeps the pointing on its control, and ends a step whose popup was closed.
    void Update();

    void TutFirst();
    void TutClickMap();
    void TutUnlock(village::Building& building);
    void TutClickUnlock();
    void TutUnlocked(village::Building& building);
    void TutBuyDecoration();
    void TutBuyCake();
    void TutBuyPowerup();
    void TutOpenPopup();
    void TutOpenDecorationPopup();
    void TutOpenCakeLibraryPopup();
    void TutOpenBuyCoinsPopup();
    void TutClickBuyDecoration();
    void TutClickBuyCake();
    void TutClickBuyPowerup();

    // A village position (the scene's units, as the village lays it out) in the overlay's units
    // under `canvas`: the village camera's screen point of it, then that point on the canvas.
    render::Vec2 WorldToUISpace(scene::ObjectId canvas, render::Vec2 worldPos) const;

    // The step's click targets (the settings of the same names).
    scene::ObjectId mapButton;
    scene::ObjectId buildingButton;
    scene::ObjectId popupButton;
    scene::ObjectId buyDecorationButton;
    scene::ObjectId upgradeCakeButton;
    scene::ObjectId buyPowerupButton;

private:
    void OnRemove() override;
    void PointAtBuilding(village::Building& building, scene::ObjectId target,
                         render::Vec2 frameOffset);
    void BuyStep(std::string step, std::string_view buildingId, render::Vec2 frameOffset,
                 std::string_view text);
    void ShowDecorationStep();
    void ShowCakeDialog();
    void ShowCakePointer();
    void ShowPowerupStep();
    ui::Popup* OpenedPopup() const;
    village::Building* BuildingFor(int nextLevel);
    void UnlockFor(int nextLevel);

    village::MainScreen& mainScreen_;
    scene::ObjectId mapRef_;
    scene::ObjectId popupRoot_;  // the popup the current step points into
    scene::ObjectId popupTarget_;
    std::string popupTargetName_;
};

}  // namespace cf::village
