#include "platform/render/frame_capture.h"

namespace cf::render {

void FrameCapture::Deliver(const std::optional<Image>& frame) {
    std::vector<Done> due;
    due.swap(waiting_);
    for (Done& done : due) {
        done(frame);
    }
}

FrameCapture& SharedFrameCapture() {
    static FrameCapture capture;
    return capture;
}

}  // namespace cf::render
