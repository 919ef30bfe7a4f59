#pragma once

#include <string_view>

#include "platform/scene/object_id.h"
#include "platform/scene/scene.h"
#include "platform/scene/vec.h"

// The tutorial overlay of a screen: a dimming panel, two frames for controls, the pointing hand,
// the speech bubble with its text, and the dog who speaks. Built hidden; the controllers show what
// a step needs.
//
// The overlay root stays at the origin, unscaled: the panel and the hand are drawn in the board's
// world (under the frames the board tutorial puts on tiles, which are world objects too), the
// bubble, the text, the dog and the control frames on the interface canvas, and both place
// through the root.
namespace cf::tutorials {

// Sprite names and layers in one place, so a change of the art touches only this file.
namespace looks {

inline constexpr std::string_view kPanelSprite = "ui_white";
inline constexpr std::string_view kFrameSprite = "tutorial_frame";
inline constexpr std::string_view kHandSprite = "tutorial_hand";
inline constexpr std::string_view kBubbleSprite = "speech_bubble";
inline constexpr std::string_view kDogSprite = "tutorial_dog_talk";

// World layers: above every board piece and effect (0 to 6), the frames above the panel so the
// marked tiles stand out of the dimmed board.
inline constexpr int kPanelOrder = 20;
inline constexpr int kBoardFrameOrder = 21;
inline constexpr int kHandOrder = 22;
// Canvas layers: above the in-level interface.
inline constexpr int kDogOrder = 900;
inline constexpr int kBubbleOrder = 901;
inline constexpr int kTextOrder = 902;
inline constexpr int kControlFrameOrder = 903;

// World units. The panel only has to be larger than any camera view of a board.
inline constexpr float kPanelWorldSize = 400.0f;
inline constexpr float kPanelAlpha = 0.6f;
inline constexpr float kBoardFrameSize = 1.44f;  // one 1.28 cell and a rim
inline constexpr float kHandSize = 1.6f;

// Canvas units (1280 x 1920 reference, origin at the centre, y up).
inline constexpr scene::Vec3 kDogPosition{-390.0f, 250.0f, 0.0f};
inline constexpr float kDogSize = 420.0f;
// Where the first-game dialogs speak; introductions move the bubble to kIntroductionBubble.
inline constexpr scene::Vec3 kBubblePosition{200.0f, 560.0f, 0.0f};
inline constexpr scene::Vec3 kIntroductionBubble{360.0f, 115.0f, 0.0f};
inline constexpr float kBubbleWidth = 700.0f;
inline constexpr float kBubbleHeight = 300.0f;
inline constexpr float kTextSize = 44.0f;
inline constexpr float kControlFrameSize = 240.0f;

}  // namespace looks

// The overlay's objects; the field names are the controllers' settings.
struct TutorialOverlay {
    scene::ObjectId root;
    scene::ObjectId panel;
    scene::ObjectId selectArea1;
    scene::ObjectId selectArea2;
    scene::ObjectId tutorialHand;
    scene::ObjectId tutorialDialog;
    scene::ObjectId tutorialText;  // child of the bubble, so it shows and hides with it
    scene::ObjectId dog;
};

// A hidden overlay under a new root object named `name`.
TutorialOverlay BuildTutorialOverlay(scene::Scene& scene, std::string_view name);

// The template of the frame the in-level tutorial puts on a tile: inactive, kept under `parent`.
scene::ObjectId BuildBoardFrameTemplate(scene::Scene& scene, scene::ObjectId parent);

}  // namespace cf::tutorials
