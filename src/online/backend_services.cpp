#include "online/backend_services.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace cf::online {

void BackendServices::Poll() {
    if (controller) {
        controller->Poll();
    }
}

bool BackendServices::SettleNetwork(double maxSeconds) {
    if (!controller || !http) {
        return true;
    }
    using Clock = std::chrono::steady_clock;
    const auto limit = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(maxSeconds));
    for (;;) {
        controller->Poll();
        if (controller->RequestsUnderWay() == 0) {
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
    PlayFabSettings settings = backendUrl.empty()
                                   ? LoadPlayFabSettings(dataDir / PlayFabSettings::FileName)
                                   : SettingsForBackend(backendUrl);
    services.controller = std::make_unique<PlayFabController>(PlayFabController::Services{
        services.http.get(), std::move(settings), fbm, std::chrono::steady_clock::now});
    return services;
}

}  // namespace cf::online
