#include "online/avatar_download.h"

#include <span>

#include "platform/log/log.h"
#include "platform/render/image_decode.h"
#include "platform/render/runtime_sprites.h"

namespace cf::online {

void DownloadAvatar(http::HttpClient& http, const std::string& url,
                    std::function<void(const AvatarSprite&)> done, double timeoutSeconds) {
    if (!http.IsReachable()) {
        return;
    }
    http::Request request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    http.Send(std::move(request), [url, done = std::move(done)](http::Response response) {
        if (!response.HasAnswer()) {
            log::Error("avatar " + url + ": " + response.error);
            return;
        }
        if (!response.IsSuccess()) {
            log::Error("avatar " + url + ": HTTP " + std::to_string(response.status));
            return;
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
        render::DecodedImage decoded = render::DecodeImage(std::span(bytes, response.body.size()));
        if (!decoded.image) {
            log::Error("avatar " + url + ": " + decoded.error);
            return;
        }
        AvatarSprite avatar;
        avatar.width = decoded.image->width;
        avatar.height = decoded.image->height;
        avatar.sprite = render::runtime_sprites::Add(std::move(*decoded.image));
        if (done) {
            done(avatar);
        }
    });
}

}  // namespace cf::online
