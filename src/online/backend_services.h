#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "online/analytics_uploader.h"
#include "online/facebook_manager.h"
#include "online/playfab_controller.h"
#include "online/share_social.h"
#include "online/social_login.h"
#include "platform/desktop/url_opener.h"
#include "platform/http/curl_http_client.h"

namespace cf::online {

// The long-lived online objects a program makes once: the transport, the Facebook manager, the
// back-end controller, the analytics uploader and the screenshot share. The frame calls Poll once
// per frame. (Destroyed in reverse order: the transport last.)
struct BackendServices {
    std::unique_ptr<http::CurlHttpClient> http;
    std::unique_ptr<desktop::UrlOpener> links;
    std::unique_ptr<FBManager> facebook;  // null when the caller brought its own
    std::unique_ptr<PlayFabController> controller;
    std::unique_ptr<AnalyticsUploader> analytics;
    std::unique_ptr<ShareSocial> share;

    void Poll();
    // Requests in flight and wall-clock steps of the controller, the Facebook manager (a shown
    // code's polling waits for the player and does not count) and the uploader's send.
    int RequestsUnderWay() const;
    // For headless runs (a script's `settle`): waits, on the wall clock and at most `maxSeconds`,
    // until the controller has nothing under way (answers, retries, its timed steps). A ranking
    // popup's polling is game time and does not count. False when time ran out.
    bool SettleNetwork(double maxSeconds);
};

struct BackendOptions {
    // Any title id is accepted on a server given here; empty: playfab.json of the data folder.
    std::string backendUrl;
    // Given, no manager is made and the controller hands its Facebook results to this one.
    SocialLogin* fbm = nullptr;
    // The wall clock of the online waits: the back end's retries, the Facebook sign-in's polling
    // and code expiry, the collector's back-off.
    WallClock clock = std::chrono::steady_clock::now;
    // Where links open; null: the desktop's browser (xdg-open).
    std::unique_ptr<desktop::UrlOpener> links;
    // The game's preferences, which the services read and write; null: stores of their own in
    // memory. Must outlive the services.
    prefs::Preferences* prefs = nullptr;
};

// Settings from `backendUrl` when given, else from playfab.json in `dataDir`. With neither the
// controller exists but stays off, as the log says. Facebook from facebook.json and the collector
// from measurement.json in `dataDir` (each off without its file); the uploader sends
// `dataDir`/analytics.jsonl.
BackendServices CreateBackendServices(const std::filesystem::path& dataDir, BackendOptions options);
BackendServices CreateBackendServices(const std::filesystem::path& dataDir,
                                      const std::string& backendUrl, SocialLogin* fbm = nullptr,
                                      prefs::Preferences* prefs = nullptr);

}  // namespace cf::online
