#include <string>

#include <gtest/gtest.h>

#include "platform/render/image_decode.h"
#include "support/playfab/playfab_server.h"

namespace cf::render {
namespace {

DecodedImage Decode(const std::string& bytes) {
    return DecodeImage(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

TEST(ImageDecode, PngAndJpegBecomeRgbaOfTheirOwnSize) {
    const DecodedImage png = Decode(cf::testing::EncodePng(5, 3, 250, 10, 20));
    ASSERT_TRUE(png.image) << png.error;
    EXPECT_EQ(png.image->width, 5);
    EXPECT_EQ(png.image->height, 3);
    const Image::Pixel p = png.image->At(4, 2);
    EXPECT_EQ(p.r, 250);
    EXPECT_EQ(p.g, 10);
    EXPECT_EQ(p.a, 255);

    const DecodedImage jpeg = Decode(cf::testing::EncodeJpeg(16, 8, 20, 200, 40));
    ASSERT_TRUE(jpeg.image) << jpeg.error;
    EXPECT_EQ(jpeg.image->width, 16);
    EXPECT_EQ(jpeg.image->height, 8);
    EXPECT_NEAR(jpeg.image->At(8, 4).g, 200, 8);  // lossy
}

TEST(ImageDecode, AnythingElseIsRefusedWithAReason) {
    const std::string png = cf::testing::EncodePng(4, 4, 1, 2, 3);
    // A PNG header that claims 5000 x 5000 pixels: refused before any pixel is allocated.
    std::string huge = png;
    for (int i : {16, 20}) {
        huge[static_cast<std::size_t>(i)] = 0;
        huge[static_cast<std::size_t>(i) + 1] = 0;
        huge[static_cast<std::size_t>(i) + 2] = 0x13;
        huge[static_cast<std::size_t>(i) + 3] = static_cast<char>(0x88);
    }
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "<html>not found</html>"},
        {"truncated PNG", png.substr(0, 30)},
        {"GIF", "GIF89a\x01\x00\x01\x00"},
        {"oversized", huge},
    };
    for (const auto& c : cases) {
        const DecodedImage decoded = Decode(c.bytes);
        EXPECT_FALSE(decoded.image) << c.name;
        EXPECT_FALSE(decoded.error.empty()) << c.name;
    }
}

}  // namespace
}  // namespace cf::render
