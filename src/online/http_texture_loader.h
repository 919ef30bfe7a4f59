#pragma once

#include <vector>

#include "platform/http/http_client.h"
#include "platform/http/remote_texture.h"

namespace cf::online {

// GameHelper's remote images over the HTTP transport. Without a network connection a request
// ends with "no network connection" at the next Poll, without being sent.
class HttpTextureLoader final : public http::RemoteTextureLoader {
public:
    // `http` must outlive the loader.
    explicit HttpTextureLoader(http::HttpClient& http) : http_(http) {}

    void Request(std::string url, Done done) override;
    // Runs the finished requests (polls the transport too).
    void Poll() override;

private:
    http::HttpClient& http_;
    std::vector<Done> offline_;
};

}  // namespace cf::online
