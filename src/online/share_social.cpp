#include "online/share_social.h"

#include <cstdlib>

#include "platform/desktop/url_opener.h"
#include "platform/log/log.h"
#include "platform/prefs/atomic_file.h"
#include "platform/render/image_encode.h"

namespace cf::online {

thread_local ShareSocial* ShareSocial::instance = nullptr;

std::filesystem::path CacheDir() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') {
        return std::filesystem::path(cache) / "crumbfold";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".cache" / "crumbfold";
    }
    return {};
}

ShareSocial::ShareSocial(Services services) : services_(std::move(services)) {
    if (!instance) {
        instance = this;
    }
}

ShareSocial::~ShareSocial() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ShareSocial::Share() {
    if (waiting_) {
        return;
    }
    if (!services_.capture || services_.cacheDir.empty()) {
        log::Error("share: no screen capture or cache folder; nothing shared");
        return;
    }
    waiting_ = true;
    // The frame being built now is not drawn yet: take it once it is.
    services_.capture->RequestNextFrame(
        [this](const std::optional<render::Image>& frame) { OnFrame(frame); });
}

void ShareSocial::OnFrame(const std::optional<render::Image>& frame) {
    waiting_ = false;
    if (!frame) {
        log::Error("share: the frame could not be read; nothing shared");
        return;
    }
    const std::string png = render::EncodeRgbPng(*frame);
    if (png.empty()) {
        log::Error("share: the frame could not be encoded; nothing shared");
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(services_.cacheDir, ec);
    const std::filesystem::path file = services_.cacheDir / img;
    std::string error;
    if (ec || !prefs::WriteFileAtomically(file, png, error)) {
        log::Error("share: cannot write " + file.string() + ": " + (ec ? ec.message() : error));
        return;
    }
    lastSaved_ = file;
    log::Info("share: screenshot saved to " + file.string());
    if (!services_.opener || !services_.opener->Open(file.string())) {
        log::Error("share: cannot open " + file.string());
    }
}

}  // namespace cf::online
