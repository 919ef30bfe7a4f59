#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/game_area.h"
#include "platform/render/image.h"
#include "platform/scene/sprite_draw.h"

namespace cf::render {

// Counts for the frame begun by the last BeginFrame.
struct RenderStats {
    int drawCalls = 0;  // batches and text blits sent to the device
    int sprites = 0;
    int texts = 0;
};

// Rendered strings kept as textures, keyed by text, pixel size and colour.
struct TextCacheStats {
    int entries = 0;
    int rendered = 0;  // strings rasterised since start: a cache miss each
    int evicted = 0;
};

// Draws the scene's records. Sprites are drawn in the order given, texts merged in as
// MergeDrawOrder says. The camera's and canvas's screen size are replaced by the game area's, so
// callers need not keep them in step with the window.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual ScreenSize OutputSize() const = 0;
    virtual bool HasSprite(std::string_view name) const = 0;

    // The part of the output the next frames draw into; the whole output until set. Drawing and
    // reading pixels work in that area.
    virtual void SetGameArea(ScreenRect area) = 0;
    virtual void BeginFrame(scene::Rgba clearColor) = 0;
    virtual void Draw(std::span<const scene::SpriteDraw> sprites,
                      std::span<const scene::TextDraw> texts, const Camera& camera,
                      const Canvas& canvas) = 0;
    virtual void Present() = 0;

    // Reads the frame drawn since BeginFrame; call before Present.
    virtual std::optional<Image> ReadPixels() = 0;
    virtual bool SaveScreenshot(const std::filesystem::path& pngPath) = 0;

    virtual RenderStats FrameStats() const = 0;
    virtual TextCacheStats TextStats() const = 0;
};

}  // namespace cf::render
