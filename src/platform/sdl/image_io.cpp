#include "platform/sdl/image_io.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <string>

#include "platform/log/log.h"

namespace cf::sdl {

std::optional<render::Image> LoadImageFile(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        log::Error(path.string() + ": cannot load image (" + stbi_failure_reason() + ")");
        return std::nullopt;
    }
    render::Image image(width, height);
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    stbi_image_free(pixels);
    return image;
}

bool SavePng(const render::Image& image, const std::filesystem::path& path) {
    const bool saved = stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                                      image.width * 4) != 0;
    if (!saved) {
        log::Error(path.string() + ": cannot save PNG");
    }
    return saved;
}

}  // namespace cf::sdl
