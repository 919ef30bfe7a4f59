#pragma once

#include <SDL.h>

#include "platform/render/window.h"

namespace cf::sdl {

// Runs the immediate-mode toolkit over the SDL window and renderer for a developer panel: the
// toolkit sees every event first and keeps the ones it wants, and draws after the game.
class ImGuiOverlay {
public:
    ImGuiOverlay(SDL_Window* window, SDL_Renderer* renderer, render::DeveloperPanel& panel);
    ~ImGuiOverlay();
    ImGuiOverlay(const ImGuiOverlay&) = delete;
    ImGuiOverlay& operator=(const ImGuiOverlay&) = delete;

    // True when the event is the panel's (its key, or pointer or keys while the toolkit has
    // them): the game must not see it.
    bool ProcessEvent(const SDL_Event& event);
    // One toolkit frame with the panel, drawn over what the renderer holds.
    void Draw();
    bool NeedsFrames() const;

private:
    render::DeveloperPanel& panel_;
    // A few frames after input, so the toolkit shows what the input did.
    int framesAfterInput_ = 0;
};

}  // namespace cf::sdl
