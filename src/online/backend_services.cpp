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

bool BackendServices::SettleNetwork(double maxSeconds) {
    if (!controller || !http) {
        return true;
    }
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(maxSeconds));
    const auto underWay = [this] {
        return controller->RequestsUnderWay() + (facebook ? facebook->RequestsUnderWay() : 0) +
               (analytics && analytics->RequestUnderWay() ? 1 : 0);
    };
    for (;;) {
        Poll();
        if (underWay() == 0) {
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
                                      const std::string& backendUrl, SocialLogin* fbm) {
    BackendServices services;
    services.http = std::make_unique<http::CurlHttpClient>();
    services.links = std::make_unique<ui::XdgUrlOpener>();
    if (!fbm) {
        services.facebook = std::make_unique<FBManager>(
            FBManager::Services{services.http.get(),
                                LoadFacebookSettings(dataDir / FacebookSettings::FileName),
                                services.links.get(),
                                std::chrono::steady_clock::now,
                                {}});
        fbm = services.facebook.get();
    }
    PlayFabSettings settings = backendUrl.empty()
                                   ? LoadPlayFabSettings(dataDir / PlayFabSettings::FileName)
                                   : SettingsForBackend(backendUrl);
    services.controller = std::make_unique<PlayFabController>(PlayFabController::Services{
        services.http.get(), std::move(settings), fbm, std::chrono::steady_clock::now});
    if (services.facebook) {
        services.facebook->Start();
    }
    services.analytics = std::make_unique<AnalyticsUploader>(AnalyticsUploader::Services{
        services.http.get(), LoadMeasurementSettings(dataDir / MeasurementSettings::FileName),
        dataDir / kAnalyticsFileName});
    services.share = std::make_unique<ShareSocial>(
        ShareSocial::Services{&render::SharedFrameCapture(), services.links.get(), CacheDir()});
    return services;
}

}  // namespace cf::online
