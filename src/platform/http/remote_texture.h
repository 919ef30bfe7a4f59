#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cf::http {

// An image as downloaded; the renderer decodes it.
struct RemoteImage {
    std::string url;
    std::string contentType;          // as the server sent it, e.g. "image/png"
    std::vector<std::uint8_t> bytes;  // encoded (PNG, JPEG)
};

struct RemoteImageResult {
    std::optional<RemoteImage> image;  // nothing on a network or HTTP error
    std::string error;                 // why there is no image, for the log
};

// Fetches images by URL in the background. Callbacks run on the main thread from Poll, once per
// request, never from inside Request; a request is released once its callback has run.
class RemoteTextureLoader {
public:
    using Done = std::function<void(RemoteImageResult)>;

    virtual ~RemoteTextureLoader() = default;
    virtual void Request(std::string url, Done done) = 0;
    // Called once per frame by the frame driver.
    virtual void Poll() = 0;
};

// The backend for builds without networking: every request ends with "no network" at the next
// Poll.
class OfflineTextureLoader final : public RemoteTextureLoader {
public:
    void Request(std::string url, Done done) override;
    void Poll() override;

private:
    struct Pending {
        std::string url;
        Done done;
    };
    std::vector<Pending> pending_;
};

}  // namespace cf::http
