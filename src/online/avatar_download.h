#pragma once

#include <functional>
#include <string>

#include "platform/http/http_client.h"

namespace cf::online {

// A downloaded picture, ready to draw: a runtime sprite holding the whole image (pivot at its
// lower left corner, as the design asks).
struct AvatarSprite {
    std::string sprite;  // runtime sprite name
    int width = 0;
    int height = 0;
};

// Fetches and decodes an avatar (PNG or JPEG). Without a network connection it ends at once and
// `done` never runs; a network, HTTP or decoding failure is logged and `done` never runs either.
void DownloadAvatar(http::HttpClient& http, const std::string& url,
                    std::function<void(const AvatarSprite&)> done, double timeoutSeconds = 10.0);

}  // namespace cf::online
