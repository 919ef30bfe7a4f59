#include "platform/http/remote_texture.h"

#include <utility>

namespace cf::http {

void OfflineTextureLoader::Request(std::string url, Done done) {
    pending_.push_back({std::move(url), std::move(done)});
}

void OfflineTextureLoader::Poll() {
    // Taken out first: a callback may ask again, and that request belongs to the next Poll.
    std::vector<Pending> finished = std::exchange(pending_, {});
    for (Pending& request : finished) {
        if (request.done) {
            request.done({std::nullopt, "no network in this build"});
        }
    }
}

}  // namespace cf::http
