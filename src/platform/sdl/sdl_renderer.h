#pragma once

// Internal to the SDL backend: includes SDL.

#include <SDL.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/atlas_layout.h"
#include "platform/render/draw_order.h"
#include "platform/render/placement.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/sdl/atlas_image.h"
#include "platform/sdl/text_cache.h"

namespace cf::sdl {

// Draws through SDL_Renderer. Consecutive sprites from one texture (or consecutive untextured
// quads) become one SDL_RenderGeometry call; each text is one more call.
class SdlRenderer final : public render::Renderer {
public:
    // Null (logged) when no SDL renderer can be made for the window.
    static std::unique_ptr<SdlRenderer> Create(SDL_Window* window,
                                               const render::WindowOptions& options);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    render::ScreenSize OutputSize() const override;
    bool HasSprite(std::string_view name) const override;
    void SetGameArea(render::ScreenRect area) override;
    void BeginFrame(scene::Rgba clearColor) override;
    void Draw(std::span<const scene::SpriteDraw> sprites, std::span<const scene::TextDraw> texts,
              const render::Camera& camera, const render::Canvas& canvas) override;
    void Present() override;
    std::optional<render::Image> ReadPixels() override;
    bool SaveScreenshot(const std::filesystem::path& pngPath) override;
    render::RenderStats FrameStats() const override { return stats_; }
    render::TextCacheStats TextStats() const override { return text_.Stats(); }

    std::uint64_t PresentCount() const { return presents_; }
    // Atlas images decoded ahead (the first screen's), taken instead of decoding them on first
    // use.
    void AdoptPrefetch(std::unique_ptr<AtlasPrefetch> prefetch) { prefetch_ = std::move(prefetch); }
    SDL_Renderer* Raw() const { return renderer_; }
    // Drawn over everything at each Present, in the whole window (bars included).
    void SetOverlayDraw(std::function<void()> draw) { overlayDraw_ = std::move(draw); }

private:
    // The image is loaded on first use: chapter backdrops are large and only one is on screen.
    struct Atlas {
        std::string source;  // json path, for messages
        std::filesystem::path image;
        SDL_Texture* texture = nullptr;
        bool failed = false;
        float width = 1.0f;
        float height = 1.0f;
    };
    struct SpriteRef {
        int atlas = 0;
        render::AtlasRect rect;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };

    struct DestroyRenderer {
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    };

    SdlRenderer(SDL_Renderer* renderer, int textCacheKeepFrames);
    // The size drawing works in: the game area's once set, else the output's.
    render::ScreenSize AreaSize() const;
    void LoadAtlases(const std::filesystem::path& folder);
    void LoadAtlas(const std::filesystem::path& jsonPath);
    SDL_Texture* AtlasTexture(Atlas& atlas);
    // The atlas's texture from its decoded image; null (logged) when they do not match.
    SDL_Texture* UploadAtlas(const Atlas& atlas, const DecodedAtlas& pixels);
    // The texture of a picture made at run time (render::runtime_sprites), made on first use and
    // dropped once the picture is removed.
    SDL_Texture* RuntimeTexture(const std::string& name, const render::Image& image);
    void LoadFont(const std::filesystem::path& folder, const std::string& fontFile);
    // Where a 9-sliced sprite's texture lies: its rect, border (source pixels) and atlas size.
    struct SliceSource {
        render::AtlasRect rect;
        scene::SliceBorder border;
        render::Vec2 atlasSize;
    };

    void DrawSprite(const scene::SpriteDraw& sprite, const render::Placement& placement);
    // Nine quads, or fewer when a side has no border, all in the current batch.
    void AddSlicedQuads(const scene::SpriteDraw& sprite, const render::Placement& placement,
                        const render::ScreenQuad& quad, const SliceSource& source, SDL_Color color);
    // Clipped to the output; nothing when it lies outside.
    void AddQuad(render::ScreenQuad quad, std::array<SDL_FPoint, 4> uvs, SDL_Color color);
    void DrawText(const scene::TextDraw& text, const render::Placement& placement);
    void Flush();

    // Declared first so it is destroyed last, after every texture made with it.
    std::unique_ptr<SDL_Renderer, DestroyRenderer> owner_;
    SDL_Renderer* renderer_;
    std::function<void()> overlayDraw_;
    std::vector<Atlas> atlases_;
    std::unique_ptr<AtlasPrefetch> prefetch_;
    std::unordered_map<std::string, SpriteRef, NameHash, std::equal_to<>> sprites_;
    std::unordered_set<std::string, NameHash, std::equal_to<>> reportedMissing_;
    std::unordered_map<std::string, SDL_Texture*> runtimeTextures_;
    std::uint64_t runtimeGeneration_ = 0;
    TextCache text_;
    render::RenderStats stats_;
    std::vector<render::DrawItem> order_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    bool geometryFailed_ = false;
    std::uint64_t presents_ = 0;
    std::optional<render::ScreenRect> area_;
};

}  // namespace cf::sdl
