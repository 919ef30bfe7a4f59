/*
 * Moves images between files and a tightly packed RGBA buffer, with an SDL surface as the
 * go-between in both directions. Failures come back as an empty optional or false.
 */
#include "platform/sdl/image_io.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "platform/log/log.h"

namespace cf::sdl {

std::optional<render::Image> LoadImageFile(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log::Error(path.string() + ": cannot load image (" + IMG_GetError() + ")");
        return std::nullopt;
    }
    // RGBA32 means the bytes r, g, b, a in memory on either endianness. The source is freed before
    // the check, so both outcomes release it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log::Error(path.string() + ": cannot convert image to RGBA (" + SDL_GetError() + ")");
        return std::nullopt;
    }
    render::Image image(rgba->w, rgba->h);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface may pad its rows: pitch can exceed width * 4, while
        // the target has no gaps.
        std::memcpy(image.rgba.data() + y * row, pixels + static_cast<std::size_t>(y) * rgba->pitch,
                    row);
    }
    SDL_FreeSurface(rgba);
    return image;
}

bool SavePng(const render::Image& image, const std::filesystem::path& path) {
    // The surface borrows the pixels, so the image must outlive it and freeing it leaves them
    // alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::Error(path.string() + ": cannot wrap pixels for saving (" + SDL_GetError() + ")");
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        log::Error(path.string() + ": cannot save PNG (" + IMG_GetError() + ")");
    }
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace cf::sdl
