#pragma once

// Internal to the SDL backend: includes SDL.

#include <SDL.h>

#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <vector>

namespace cf::sdl {

// An atlas image decoded to RGBA32 pixels, or why it could not be.
struct DecodedAtlas {
    SDL_Surface* surface = nullptr;  // owned by whoever takes it
    std::string error;
};

// Decodes a PNG into RGBA32 (the byte order a texture takes without conversion). Safe to run on
// any thread once SDL_image's PNG support is started (StartPngDecoding).
DecodedAtlas DecodeAtlasImage(const std::filesystem::path& png);
// SDL_image starts its decoders on first use, which two threads must not race; false (logged)
// when it has no PNG support.
bool StartPngDecoding();

// The images the first screen draws, decoded on threads of their own while the window and its
// renderer start, so the first frame only uploads them.
class AtlasPrefetch {
public:
    // One thread per image; images that do not exist are ignored here and reported on use.
    explicit AtlasPrefetch(const std::vector<std::filesystem::path>& pngs);
    // Waits for the threads and frees what nobody took.
    ~AtlasPrefetch();
    AtlasPrefetch(const AtlasPrefetch&) = delete;
    AtlasPrefetch& operator=(const AtlasPrefetch&) = delete;

    bool Has(const std::filesystem::path& png) const { return pending_.count(png) != 0; }
    // Waits for the image's decoding and hands it over; it is then no longer held here.
    DecodedAtlas Take(const std::filesystem::path& png);

private:
    std::map<std::filesystem::path, std::future<DecodedAtlas>> pending_;
};

}  // namespace cf::sdl
