#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cf::sdl {

// An atlas image decoded to RGBA32 pixels (rows packed, the byte order a texture takes without
// conversion), or why it could not be.
struct DecodedAtlas {
    struct Free {
        void operator()(unsigned char* pixels) const;
    };
    std::unique_ptr<unsigned char, Free> pixels;
    int width = 0;
    int height = 0;
    std::string error;
};

// Decodes a PNG into RGBA32 with stb_image, which decodes the atlases to the same pixels as
// libpng in about half the time and needs no image library loaded at start-up. Safe on any
// thread.
DecodedAtlas DecodeAtlasImage(const std::filesystem::path& png);

// The images the first screen draws, decoded on threads of their own while the window and its
// renderer start, so the first frame only uploads them.
class AtlasPrefetch {
public:
    // One thread per image; images that do not exist are ignored here and reported on use.
    explicit AtlasPrefetch(const std::vector<std::filesystem::path>& pngs);
    // Waits for the threads and frees what nobody took.
    ~AtlasPrefetch() = default;
    AtlasPrefetch(const AtlasPrefetch&) = delete;
    AtlasPrefetch& operator=(const AtlasPrefetch&) = delete;

    bool Has(const std::filesystem::path& png) const { return pending_.count(png) != 0; }
    // Waits for the image's decoding and hands it over; it is then no longer held here.
    DecodedAtlas Take(const std::filesystem::path& png);

private:
    std::map<std::filesystem::path, std::future<DecodedAtlas>> pending_;
};

}  // namespace cf::sdl
