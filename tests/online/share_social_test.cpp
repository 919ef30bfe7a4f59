#include "online/share_social.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <span>

#include "platform/desktop/url_opener.h"
#include "platform/log/log.h"
#include "platform/render/image_decode.h"

namespace cf::online {
namespace {

class ShareSocialTest : public ::testing::Test {
protected:
    ShareSocialTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("cf_share_" + std::to_string(::getpid()))) {}
    ~ShareSocialTest() override { std::filesystem::remove_all(dir_); }

    static render::Image Frame(std::uint8_t red) {
        render::Image frame(6, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                frame.Set(x, y, {red, static_cast<std::uint8_t>(x * 40), 7, 255});
            }
        }
        return frame;
    }

    std::filesystem::path dir_;
    render::FrameCapture capture;
    desktop::RecordingUrlOpener opener;
    log::Capture logged;
};

TEST_F(ShareSocialTest, TheScreenshotIsTheFrameDrawnAfterTheShare) {
    ShareSocial share({&capture, &opener, dir_});
    EXPECT_EQ(ShareSocial::instance, &share);
    share.Share();
    // Nothing is read before the frame is drawn.
    EXPECT_TRUE(share.Waiting());
    EXPECT_FALSE(std::filesystem::exists(dir_ / share.img));
    share.Share();  // a second press while waiting asks nothing more
    capture.Deliver(Frame(200));
    EXPECT_FALSE(capture.Pending());
    // A later frame does not overwrite it.
    capture.Deliver(Frame(10));

    const auto file = dir_ / share.img;
    ASSERT_EQ(share.LastSaved(), file);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const auto decoded = render::DecodeImage(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(decoded.image.has_value()) << decoded.error;
    EXPECT_EQ(decoded.image->width, 6);
    EXPECT_EQ(decoded.image->height, 4);
    EXPECT_EQ(decoded.image->At(5, 3).r, 200);
    EXPECT_EQ(decoded.image->At(5, 3).g, 200);
    EXPECT_EQ(opener.opened, std::vector<std::string>{file.string()});
    EXPECT_NE(logged.Text().find("screenshot saved to " + file.string()), std::string::npos);
}

TEST_F(ShareSocialTest, AnUnreadableFrameOrFolderSharesNothing) {
    ShareSocial share({&capture, &opener, dir_});
    share.Share();
    capture.Deliver(std::nullopt);
    EXPECT_FALSE(share.Waiting());
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_NE(logged.Text().find("the frame could not be read"), std::string::npos);

    std::ofstream(dir_.string() + "-file") << "not a folder";
    ShareSocial blocked({&capture, &opener, dir_.string() + "-file"});
    blocked.Share();
    capture.Deliver(Frame(1));
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_NE(logged.Text().find("share: cannot write"), std::string::npos);
    std::filesystem::remove(dir_.string() + "-file");
}

TEST(ShareCacheDir, FollowsXdgCacheHome) {
    const char* previous = std::getenv("XDG_CACHE_HOME");
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_CACHE_HOME", "/tmp/cache-here", 1);
    EXPECT_EQ(CacheDir(), std::filesystem::path("/tmp/cache-here/crumbfold"));
    ::setenv("XDG_CACHE_HOME", "relative", 1);  // not absolute: ignored, as the rules say
    if (const char* home = std::getenv("HOME")) {
        EXPECT_EQ(CacheDir(), std::filesystem::path(home) / ".cache" / "crumbfold");
    }
    if (previous) {
        ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CACHE_HOME");
    }
}

}  // namespace
}  // namespace cf::online
