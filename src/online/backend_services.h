#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "online/playfab_controller.h"
#include "online/social_login.h"
#include "platform/http/curl_http_client.h"

namespace cf::online {

// The long-lived online objects a program makes once: the transport and the back-end
// controller. The frame calls Poll once per frame.
struct BackendServices {
    std::unique_ptr<http::CurlHttpClient> http;
    std::unique_ptr<PlayFabController> controller;

    void Poll();
    // For headless runs (a script's `settle`): waits, on the wall clock and at most `maxSeconds`,
    // until the controller has nothing under way (answers, retries, its timed steps). A ranking
    // popup's polling is game time and does not count. False when time ran out.
    bool SettleNetwork(double maxSeconds);
};

// Settings from `backendUrl` when given (any title id is accepted then), else from playfab.json
// in `dataDir`. With neither the controller exists but stays off, as the log says.
BackendServices CreateBackendServices(const std::filesystem::path& dataDir,
                                      const std::string& backendUrl, SocialLogin* fbm = nullptr);

}  // namespace cf::online
