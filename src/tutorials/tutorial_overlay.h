#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/render/geometry.h"
#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"

// The tutorial overlay of a screen: a dimming panel, two frames for controls, the pointing hand,
// the speech bubble with its text, and the dog who speaks. Built hidden; the controllers show what
// a step needs.
//
// The overlay is an interface element stretched over the screen's canvas. The bubble, its text,
// the dog and the control frames are canvas elements; the panel and the hand belong to the board's
// world, like the frames the in-level tutorial puts on tiles, so that the marked tiles can stand
// out of the dimmed board. None of it catches the pointer: a tap goes through to the board.
namespace cf::tutorials {

// Sprite names and layers in one place, so a change of the art touches only this file.
namespace looks {

inline constexpr std::string_view kPanelSprite = "white";
inline constexpr std::string_view kFrameSprite = "tutorial_highlight_frame";
inline constexpr std::string_view kHandSprite = "tutorial_hand";
inline constexpr std::string_view kBubbleSprite = "tutorial_bubble";
inline constexpr std::string_view kBubbleTailSprite = "tutorial_bubble_tail";
inline constexpr std::string_view kDogSprite = "dog_talking";

// World layers: above every board piece and effect (0 to 6), the frames above the panel.
inline constexpr int kPanelOrder = 20;
inline constexpr int kBoardFrameOrder = 21;
inline constexpr int kHandOrder = 22;
// Canvas layers: above the in-level interface, below a screen transition (1000).
inline constexpr int kDogOrder = 500;
inline constexpr int kBubbleOrder = 501;
inline constexpr int kTextOrder = 502;
inline constexpr int kControlFrameOrder = 503;

// World units. The panel only has to be larger than any camera view of a board.
inline constexpr float kPanelWorldSize = 400.0f;
inline constexpr float kPanelAlpha = 0.6f;
inline constexpr float kBoardFrameSize = 1.44f;  // one 1.28 cell and a rim
inline constexpr float kHandSize = 1.6f;

// Canvas units, anchored at the canvas centre. Everything fits the narrowest visible canvas of a
// phone (about 1065 units across on a 19.5:9 screen) and the band between the top of the
// interface and the board.
inline constexpr render::Vec2 kDogPosition{-385.0f, 260.0f};
inline constexpr render::Vec2 kDogSize{280.0f, 280.0f};
// The bubble is placed by a point near its bottom-right corner, so it grows up and to the left
// with its text, towards the dog and away from the screen's edge and the board.
inline constexpr render::Vec2 kBubblePivot{0.8f, 0.0f};
// Where the first-game dialogs speak; introductions move the bubble to kIntroductionBubble.
inline constexpr render::Vec2 kBubblePosition{360.0f, 150.0f};
inline constexpr render::Vec2 kIntroductionBubble{360.0f, 115.0f};
inline constexpr float kBubbleWidth = 640.0f;
inline constexpr float kBubbleMinHeight = 200.0f;
// The tail hangs on the bubble's left edge, near its bottom, its tip at the dog's mouth.
inline constexpr render::Vec2 kBubbleTailSize{120.0f, 120.0f};
inline constexpr float kBubbleTailOverlap = 25.0f;  // the tail's joint lies over the edge
inline constexpr float kBubbleTailHeight = 110.0f;  // of its centre above the bubble's bottom
inline constexpr float kTextInset = 40.0f;
// Lines are broken by an estimate of the font's width; small screens round text up to whole
// points, so leave room.
inline constexpr float kTextWrapShare = 0.88f;
inline constexpr float kTextSize = 42.0f;
inline constexpr render::Vec2 kControlFrameSize{240.0f, 240.0f};

// Screens outside a level dim and point with interface pictures instead: above every popup (their
// layers stay below 400) and below a screen transition. The panel catches the pointer, so only
// the step's click target takes a tap.
inline constexpr int kScreenPanelOrder = 490;
inline constexpr int kUnlockOrder = 495;
inline constexpr int kClickTargetOrder = 505;
inline constexpr int kScreenHandOrder = 506;
inline constexpr render::Vec2 kScreenHandSize{192.0f, 192.0f};
// The tip of the hand's finger, from its centre, before any flip or scale (the art's (28, 28)).
inline constexpr render::Vec2 kHandTip{-68.0f, 68.0f};
inline constexpr std::string_view kUnlockGlowSprite = "tutorial_unlock_glow";
inline constexpr render::Vec2 kUnlockGlowSize{720.0f, 720.0f};

}  // namespace looks

// The overlay's objects; the field names are the controllers' settings.
struct TutorialOverlay {
    scene::ObjectId root;
    scene::ObjectId panel;
    scene::ObjectId selectArea1;
    scene::ObjectId selectArea2;
    scene::ObjectId tutorialHand;
    scene::ObjectId tutorialDialog;
    scene::ObjectId tutorialText;  // inside the bubble, so it shows and hides with it
    scene::ObjectId dog;
};

// Where the panel and the hand live: in the board's world over a level, in the interface on the
// village and the level map.
enum class OverlaySpace { Board, Screen };

// A hidden overlay named `name` under `canvas`, the screen's interface root.
TutorialOverlay BuildTutorialOverlay(scene::Scene& scene, std::string_view name,
                                     scene::ObjectId canvas,
                                     OverlaySpace space = OverlaySpace::Board);

// The village's and the level map's overlay: the common one in interface space, the welcome's
// second panel and the picture that flies onto a newly built building.
struct ScreenTutorialOverlay {
    TutorialOverlay base;
    scene::ObjectId panel2;
    scene::ObjectId buildingUnlock;
    scene::ObjectId buildingUnlockImage;  // inside buildingUnlock
};

ScreenTutorialOverlay BuildScreenTutorialOverlay(scene::Scene& scene, std::string_view name,
                                                 scene::ObjectId canvas);

// An invisible button of the overlay that a step puts over the control it points at; hidden
// until a step shows it.
scene::ObjectId CreateClickTarget(scene::Scene& scene, const TutorialOverlay& overlay,
                                  std::string name, std::function<void()> onClick);

// Puts `text` in the bubble, wrapped to its width, and makes the bubble tall enough for it.
void SetBubbleText(scene::Scene& scene, const TutorialOverlay& overlay, std::string_view text);

// The template of the frame the in-level tutorial puts on a tile: inactive, kept under `parent`.
scene::ObjectId BuildBoardFrameTemplate(scene::Scene& scene, scene::ObjectId parent);

}  // namespace cf::tutorials
