#include "platform/sdl/atlas_image.h"

#include <stb_image.h>

namespace cf::sdl {

void DecodedAtlas::Free::operator()(unsigned char* pixels) const {
    stbi_image_free(pixels);
}

DecodedAtlas DecodeAtlasImage(const std::filesystem::path& png) {
    DecodedAtlas decoded;
    int channels = 0;
    decoded.pixels.reset(stbi_load(png.c_str(), &decoded.width, &decoded.height, &channels, 4));
    if (!decoded.pixels) {
        decoded.error = png.string() + ": cannot load atlas image (" + stbi_failure_reason() + ")";
    }
    return decoded;
}

AtlasPrefetch::AtlasPrefetch(const std::vector<std::filesystem::path>& pngs) {
    for (const std::filesystem::path& png : pngs) {
        std::error_code error;
        if (pending_.count(png) == 0 && std::filesystem::is_regular_file(png, error)) {
            pending_.emplace(
                png, std::async(std::launch::async, [png] { return DecodeAtlasImage(png); }));
        }
    }
}

DecodedAtlas AtlasPrefetch::Take(const std::filesystem::path& png) {
    const auto it = pending_.find(png);
    if (it == pending_.end()) {
        DecodedAtlas missing;
        missing.error = png.string() + ": was not prefetched";
        return missing;
    }
    DecodedAtlas decoded = it->second.get();
    pending_.erase(it);
    return decoded;
}

}  // namespace cf::sdl
