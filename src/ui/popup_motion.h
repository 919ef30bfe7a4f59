#pragma once

#include "platform/scene/scene.h"
#include "ui/ui_context.h"

// How popups come and go: the content grows in from a smaller size with a little overshoot while
// everything in it fades in; on close it shrinks and fades out, well within the time the popup
// is kept for its "Close" animation (Popup::DestroyDelay).
namespace cf::ui::motion {

inline constexpr float kOpenSeconds = 0.3f;
inline constexpr float kCloseSeconds = 0.25f;
inline constexpr float kSmallScale = 0.7f;

void PlayOpen(UiContext& ui, scene::ObjectId content);
void PlayClose(UiContext& ui, scene::ObjectId content);

// Fades every Sprite and Label under `root` (itself included) from `from` to `to` times the
// alpha each had when the fade began.
void FadeTree(UiContext& ui, scene::ObjectId root, float from, float to, float seconds);

}  // namespace cf::ui::motion
