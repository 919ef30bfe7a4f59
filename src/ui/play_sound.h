#pragma once

namespace cf::ui {

// Kept for the scenes that carry it; playing goes through the audio::SoundPlayer.
struct PlaySound {
    void Play() {}
    void Stop() {}
};

}  // namespace cf::ui
