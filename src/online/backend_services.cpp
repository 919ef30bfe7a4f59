#include "online/backend_services.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "online/jsonl_analytics_transport.h"

namespace cf::online {

void BackendServices::Poll() {
    if (controller) {
        controller->Poll();
    }
    if (facebook) {
        facebook->Poll();
    }
    if (analytics) {
        analytics->Poll();
    }
}

int BackendServices::RequestsUnderWay() const {
    return (controller ? controller->RequestsUnderWay() : 0) +
           (facebook ? facebook->RequestsUnderWay() : 0) +
           (analytics && analytics->RequestUnderWay() ? 1 : 0);
}

bool BackendServices::SettleNetwork(double maxSeconds) {
    if (!controller || !http) {
        return true;
    }
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(maxSeconds));
    for (;;) {
        Poll();
        if (RequestsUnderWay() == 0) {
            return true;
        }
        const auto now = Clock::now();
        if (now >= limit) {
            return false;
        }
        const double left = std::chrono::duration<double>(limit - now).count();
        if (http->InFlight() > 0) {
            http->WaitForAnswer(
                std::chrono::milliseconds(static_cast<long>(std::min(left, 0.1) * 1000.0) + 1));
        } else {
            // Only wall-clock waits remain (a Retry-After, the refresh pause): a headless runner
            // has nothing else to do meanwhile.
            const double next = controller->SecondsToNextWait();
            std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(next, 0.0, left)));
        }
    }
}

BackendServices CreateBackendServices(const std::filesystem::path& dataDir,
                                      BackendOptions options) {
    BackendServices services;
    services.http = std::make_unique<http::CurlHttpClient>();
    services.links =
        options.links ? std::move(options.links) : std::make_unique<desktop::XdgUrlOpener>();
    SocialLogin* fbm = options.fbm;
    if (!fbm) {
        services.facebook = std::make_unique<FBManager>(
            FBManager::Services{services.http.get(),
                                LoadFacebookSettings(dataDir / FacebookSettings::FileName),
                                services.links.get(),
                                options.clock,
                                {},
                                options.prefs});
        fbm = services.facebook.get();
    }
    PlayFabSettings settings = options.backendUrl.empty()
                                   ? LoadPlayFabSettings(dataDir / PlayFabSettings::FileName)
                                   : SettingsForBackend(options.backendUrl);
    services.controller = std::make_unique<PlayFabController>(PlayFabController::Services{
        services.http.get(), std::move(settings), fbm, options.clock, options.prefs});
    if (services.facebook) {
        services.facebook->Start();
    }
    services.analytics = std::make_unique<AnalyticsUploader>(AnalyticsUploader::Services{
        services.http.get(), LoadMeasurementSettings(dataDir / MeasurementSettings::FileName),
        dataDir / kAnalyticsFileName, options.clock, std::chrono::system_clock::now, 1024 * 1024,
        options.prefs});
    services.share = std::make_unique<ShareSocial>(
        ShareSocial::Services{&render::SharedFrameCapture(), services.links.get(), CacheDir()});
    return services;
}

BackendServices CreateBackendServices(const std::filesystem::path& dataDir,
                                      const std::string& backendUrl, SocialLogin* fbm,
                                      prefs::Preferences* prefs) {
    BackendOptions options;
    options.backendUrl = backendUrl;
    options.fbm = fbm;
    options.prefs = prefs;
    return CreateBackendServices(dataDir, std::move(options));
}

}  // namespace cf::online
