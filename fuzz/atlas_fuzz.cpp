// The sprite atlas table the renderer reads next to each atlas picture.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/render/atlas_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cf::fuzz::QuietLog();
    const auto layout =
        cf::render::ParseAtlasLayout(std::string(reinterpret_cast<const char*>(data), size), "a");
    if (layout) {
        cf::fuzz::Touch(std::to_string(layout->sprites.size()));
    }
    return 0;
}
