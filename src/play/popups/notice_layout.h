#pragma once

#include <functional>
#include <string>

#include "platform/scene/scene.h"

namespace cf::play {

// The text width of a notice's message.
inline constexpr float kNoticeMessageWidth = 760.0f;

// A small notice: a title, an icon, a message and an OK button beside the close button. Returns
// the message label.
scene::ObjectId BuildNotice(scene::Scene& scene, scene::ObjectId content, const std::string& title,
                            const std::string& icon, std::function<void()> onOk,
                            std::function<void()> onClose);

}  // namespace cf::play
