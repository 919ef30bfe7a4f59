#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/render/image.h"

namespace cf::render {

// Pictures of a frame once it is fully drawn. A caller asks for the next frame; whoever draws
// (the window loop, after drawing and before presenting) hands each frame it finished to the
// requests waiting at that moment. Without a renderer (headless) the requests wait until a test
// or tool delivers a frame. Main thread only.
class FrameCapture {
public:
    using Done = std::function<void(const std::optional<Image>&)>;

    void RequestNextFrame(Done done) { waiting_.push_back(std::move(done)); }
    bool Pending() const { return !waiting_.empty(); }
    // The frame just drawn (nothing when it could not be read): every waiting request gets it.
    // A request made from inside `done` waits for the next frame.
    void Deliver(const std::optional<Image>& frame);

private:
    std::vector<Done> waiting_;
};

// The process's one.
FrameCapture& SharedFrameCapture();

}  // namespace cf::render
