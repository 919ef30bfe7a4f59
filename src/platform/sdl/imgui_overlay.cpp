#include "platform/sdl/imgui_overlay.h"

#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

namespace cf::sdl {
namespace {

constexpr int kFramesAfterInput = 3;

bool IsPointerEvent(Uint32 type) {
    switch (type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return true;
        default:
            return false;
    }
}

bool IsKeyEvent(Uint32 type) {
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT;
}

}  // namespace

ImGuiOverlay::ImGuiOverlay(SDL_Window* window, SDL_Renderer* renderer,
                           render::DeveloperPanel& panel)
    : panel_(panel) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // a testers' tool: nothing of it is written next to the game
    ImGui::StyleColorsLight();
    ImGui_ImplSDL2_InitForSDLRenderer(window);
    ImGui_ImplSDLRenderer_Init(renderer);
}

ImGuiOverlay::~ImGuiOverlay() {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiOverlay::ProcessEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) {
        panel_.ToggleShown();
        framesAfterInput_ = kFramesAfterInput;
        return true;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool pointer = IsPointerEvent(event.type);
    if (pointer || IsKeyEvent(event.type)) {
        framesAfterInput_ = kFramesAfterInput;
    }
    return (pointer && io.WantCaptureMouse) || (IsKeyEvent(event.type) && io.WantCaptureKeyboard);
}

void ImGuiOverlay::Draw() {
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    panel_.Draw();
    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    if (framesAfterInput_ > 0) {
        --framesAfterInput_;
    }
}

bool ImGuiOverlay::NeedsFrames() const {
    return framesAfterInput_ > 0 || panel_.NeedsFrames();
}

}  // namespace cf::sdl
