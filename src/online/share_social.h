#pragma once

#include <filesystem>
#include <string>

#include "platform/render/frame_capture.h"

namespace cf::desktop {
class UrlOpener;
}

namespace cf::online {

// Shares a screenshot. A desktop has no share sheet: the frame, captured once it is fully drawn,
// is written as a PNG to the cache folder and opened with the desktop's handler for it, and the
// log says where it was saved. The one registered as `instance` is what the win popup's share
// button uses.
class ShareSocial {
public:
    struct Services {
        render::FrameCapture* capture = nullptr;  // must outlive the object
        desktop::UrlOpener* opener = nullptr;     // opens the saved file; must outlive it
        std::filesystem::path cacheDir;           // CacheDir() in the game
    };

    explicit ShareSocial(Services services);
    ~ShareSocial();
    ShareSocial(const ShareSocial&) = delete;
    ShareSocial& operator=(const ShareSocial&) = delete;

    static thread_local ShareSocial* instance;

    // Waits for the end of the frame, then writes `img` (the file name) and opens it.
    void Share();
    bool Waiting() const { return waiting_; }
    // Where the last screenshot went; empty before the first.
    const std::filesystem::path& LastSaved() const { return lastSaved_; }

    std::string img = "crumbfold-share.png";
    std::string subject;
    std::string text;

private:
    void OnFrame(const std::optional<render::Image>& frame);

    Services services_;
    bool waiting_ = false;
    std::filesystem::path lastSaved_;
};

// $XDG_CACHE_HOME/crumbfold, else $HOME/.cache/crumbfold; empty when neither is set.
std::filesystem::path CacheDir();

}  // namespace cf::online
