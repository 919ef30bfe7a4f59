#pragma once

// Internal to the SDL backend: includes SDL.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/renderer.h"

namespace cf::sdl {

// Rendered strings as textures, keyed by text, point size and colour (alpha is applied when
// drawing so a fading label reuses its texture). A string not used for keepFrames frames is
// dropped at EndFrame.
class TextCache {
public:
    struct Line {
        SDL_Texture* texture = nullptr;  // null when the string could not be rendered
        int width = 0;                   // pixels at the rendered point size
        int height = 0;
        float lineHeight = 0.0f;  // the font's line height at that size
    };

    TextCache(SDL_Renderer* renderer, int keepFrames);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool OpenFont(const std::filesystem::path& fontFile);
    bool HasFont() const { return font_ != nullptr; }

    // The string at the point size whose line height is closest to pixelHeight; align (-1, 0, 1)
    // lines up the lines of a text with line breaks.
    const Line* Get(std::string_view text, float pixelHeight, SDL_Color color, int align);
    void EndFrame();

    render::TextCacheStats Stats() const;

private:
    struct Entry {
        Line line;
        std::uint64_t lastUsed = 0;
    };

    int PointSizeFor(float pixelHeight) const;

    SDL_Renderer* renderer_;
    TTF_Font* font_ = nullptr;
    bool ttfStarted_ = false;
    float lineHeightPerPoint_ = 1.0f;
    int keepFrames_;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    int rendered_ = 0;
    int evicted_ = 0;
};

}  // namespace cf::sdl
