#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/components.h"
#include "platform/scene/scene.h"
#include "ui/elements.h"
#include "ui/rect_transform.h"

// Building blocks of the popups' designs, laid out on the 1280 x 1920 reference canvas with the
// interface atlas (names in assets/svg/README.md). Panels, wells and plates keep their rims at
// their own size when stretched (the 9-slice borders assets/svg/sprites.txt declares); ribbons are
// scaled whole.
namespace cf::ui::kit {

inline constexpr scene::Rgba kInk{0.29f, 0.17f, 0.11f, 1.0f};  // the art's outline brown
inline constexpr scene::Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr scene::Rgba kGoalDone{0.22f, 0.62f, 0.24f, 1.0f};
inline constexpr scene::Rgba kPrice{0.98f, 0.80f, 0.22f, 1.0f};

inline constexpr float kTitleSize = 64.0f;
inline constexpr float kBodySize = 48.0f;
inline constexpr float kButtonTextSize = 52.0f;
inline constexpr float kSmallSize = 40.0f;

inline constexpr Vec2 kWideButton{320.0f, 128.0f};
inline constexpr float kRoundButton = 128.0f;

enum class ButtonColor { Green, Orange, Red, Grey };
std::string ButtonSprite(ButtonColor color);

// The element every popup's design hangs under, centred on the canvas: it carries the panel
// image and is what grows in and shrinks out.
scene::ObjectId CreateContent(scene::Scene& scene, scene::ObjectId root, Vec2 size,
                              std::string_view panelSprite = "panel_large");
// The ribbon across the top edge of `content` with its title; returns the label.
scene::ObjectId CreateTitle(scene::Scene& scene, scene::ObjectId content, std::string text,
                            float width = 768.0f);
scene::ObjectId CreateLabel(scene::Scene& scene, std::string name, scene::ObjectId parent,
                            RectTransform rect, std::string text, float size = kBodySize,
                            scene::Rgba color = kInk);
// A picture that never takes the pointer.
scene::ObjectId CreatePicture(scene::Scene& scene, std::string name, scene::ObjectId parent,
                              RectTransform rect, std::string sprite);

// Buttons are AnimatedButtons named after what they do ("replay", "watch"), so tests, tools and
// the simulator find them by name. Each shows its press (PressedLook).
//
// A wide coloured button with a label ("Label"), and optionally an icon ("Icon") left of it.
scene::ObjectId CreateTextButton(scene::Scene& scene, std::string name, scene::ObjectId parent,
                                 RectTransform rect, ButtonColor color, std::string text,
                                 std::function<void()> onClick, std::string icon = {});
// A round 128 px button_<icon> with its _pressed look.
scene::ObjectId CreateRoundButton(scene::Scene& scene, std::string name, scene::ObjectId parent,
                                  Vec2 position, std::string_view icon,
                                  std::function<void()> onClick, Vec2 anchor = {0.5f, 0.5f});
// The close "x" at the top right corner of `content`.
scene::ObjectId CreateCloseButton(scene::Scene& scene, scene::ObjectId content,
                                  std::function<void()> onClick);
// Any image as a button; it shrinks when pressed.
scene::ObjectId CreateImageButton(scene::Scene& scene, std::string name, scene::ObjectId parent,
                                  RectTransform rect, std::string sprite,
                                  std::function<void()> onClick);

// The label of a text button.
scene::Label* ButtonLabel(scene::Scene& scene, scene::ObjectId button);

// The AnimatedButton named `name` under `root`, active or not; null when there is none. A name
// several buttons share is told apart by the parent's name: "hammer/BuyButton".
scene::ObjectId FindButton(const scene::Scene& scene, scene::ObjectId root, std::string_view name);
// Names of the active buttons under `root`, in creation order, qualified where shared.
std::vector<std::string> ButtonNames(const scene::Scene& scene, scene::ObjectId root);
// Runs a button's action as a tap would, minus the pointer: false when the button is missing,
// inactive or not interactable.
bool PressButton(scene::Scene& scene, scene::ObjectId root, std::string_view name);
// Nothing under `root` takes taps any more and the pointer goes through it to what lies below
// (a popup on its way out).
void DisableButtons(scene::Scene& scene, scene::ObjectId root);

void SetText(scene::Scene& scene, scene::ObjectId label, std::string text);
// Labels do not wrap by themselves: breaks `text` into lines of about `width` canvas units at
// the label's size, at spaces, and where it holds a line break ("\n" typed as two characters
// counts as one).
void SetWrappedText(scene::Scene& scene, scene::ObjectId label, std::string_view text, float width);
std::string WrapText(std::string_view text, float width, float size);
std::string GetText(const scene::Scene& scene, scene::ObjectId label);
void SetSprite(scene::Scene& scene, scene::ObjectId image, std::string sprite);
std::string GetSprite(const scene::Scene& scene, scene::ObjectId image);
void SetShown(scene::Scene& scene, scene::ObjectId id, bool shown);

}  // namespace cf::ui::kit
