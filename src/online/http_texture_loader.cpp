#include "online/http_texture_loader.h"

#include <utility>

namespace cf::online {

void HttpTextureLoader::Request(std::string url, Done done) {
    if (!http_.IsReachable()) {
        offline_.push_back(std::move(done));
        return;
    }
    http::Request request;
    request.url = url;
    http_.Send(std::move(request), [url, done = std::move(done)](http::Response response) {
        http::RemoteImageResult result;
        if (!response.HasAnswer()) {
            result.error = response.error;
        } else if (!response.IsSuccess()) {
            result.error = "HTTP " + std::to_string(response.status);
        } else {
            http::RemoteImage image;
            image.url = url;
            image.contentType = std::string(response.HeaderValue("Content-Type"));
            image.bytes.assign(response.body.begin(), response.body.end());
            result.image = std::move(image);
        }
        if (done) {
            done(std::move(result));
        }
    });
}

void HttpTextureLoader::Poll() {
    std::vector<Done> offline = std::exchange(offline_, {});
    for (Done& done : offline) {
        if (done) {
            done({std::nullopt, "no network connection"});
        }
    }
    http_.Poll();
}

}  // namespace cf::online
