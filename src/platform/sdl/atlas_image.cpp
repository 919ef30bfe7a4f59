#include "platform/sdl/atlas_image.h"

#include <SDL_image.h>

#include "platform/log/log.h"

namespace cf::sdl {

bool StartPngDecoding() {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        log::Error(std::string("render: SDL_image has no PNG support (") + IMG_GetError() + ")");
        return false;
    }
    return true;
}

DecodedAtlas DecodeAtlasImage(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) {
        return {nullptr, png.string() + ": cannot load atlas image (" + IMG_GetError() + ")"};
    }
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32) {
        return {loaded, {}};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return {nullptr,
                png.string() + ": cannot convert atlas image to RGBA (" + SDL_GetError() + ")"};
    }
    return {rgba, {}};
}

AtlasPrefetch::AtlasPrefetch(const std::vector<std::filesystem::path>& pngs) {
    if (!StartPngDecoding()) {
        return;
    }
    for (const std::filesystem::path& png : pngs) {
        std::error_code error;
        if (pending_.count(png) == 0 && std::filesystem::is_regular_file(png, error)) {
            pending_.emplace(png, std::async(std::launch::async, [png] {
                                 DecodedAtlas decoded = DecodeAtlasImage(png);
                                 // SDL keeps an error text per thread, freed on its own
                                 // threads only.
                                 SDL_TLSCleanup();
                                 return decoded;
                             }));
        }
    }
}

AtlasPrefetch::~AtlasPrefetch() {
    for (auto& [png, decoding] : pending_) {
        SDL_FreeSurface(decoding.get().surface);
    }
}

DecodedAtlas AtlasPrefetch::Take(const std::filesystem::path& png) {
    const auto it = pending_.find(png);
    if (it == pending_.end()) {
        return {nullptr, png.string() + ": was not prefetched"};
    }
    DecodedAtlas decoded = it->second.get();
    pending_.erase(it);
    return decoded;
}

}  // namespace cf::sdl
