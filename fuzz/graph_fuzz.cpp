// The Graph answers of a sign-in: the device code, the login status polls, the picture and the
// profile, then a second sign-in with the token held, which only fetches the profile again. The
// input is the script of answers, one per request in the order the manager sends them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "online/facebook_manager.h"
#include "platform/render/runtime_sprites.h"
#include "scripted_http.h"

namespace {

cf::online::FacebookSettings Settings() {
    cf::online::FacebookSettings settings;
    settings.appId = "880011";
    settings.clientToken = "client-secret";
    settings.graphBaseUrl = "http://127.0.0.1:9/graph/";
    settings.dialogBaseUrl = "http://127.0.0.1:9/dialog/";
    return settings;
}

// Runs answers and waits until the sign-in has ended. Once the script is spent the player gives
// up on a shown code, as the game would otherwise poll until the code expires.
void Settle(cf::online::FBManager& manager, cf::fuzz::ScriptedHttp& http,
            cf::fuzz::ManualClock& clock) {
    using cf::online::FacebookState;
    for (int round = 0; round < 100000; ++round) {
        const bool waiting = manager.State() == FacebookState::WaitingForPlayer;
        if (!waiting && manager.RequestsUnderWay() == 0) {
            return;
        }
        if (waiting && http.Exhausted() && http.InFlight() == 0) {
            manager.CancelLogin();
        }
        manager.Poll();
        if (http.InFlight() == 0) {
            clock.Advance(manager.SecondsToNextWait());
        }
    }
    std::abort();  // a script of finite answers must come to an end
}

void DropPictures(cf::online::FBManager& manager) {
    for (const auto& picture : {manager.fbImage, manager.avatarImage}) {
        if (picture) {
            cf::render::runtime_sprites::Remove(picture->sprite);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cf::fuzz::QuietLog();
    cf::fuzz::ScriptedHttp http(std::string_view(reinterpret_cast<const char*>(data), size));
    cf::fuzz::ManualClock clock;
    cf::online::FBManager manager(cf::online::FBManager::Services{
        &http, Settings(), nullptr, [&clock] { return clock.now; }, {}});
    manager.Start();
    manager.FBLogin();
    Settle(manager, http, clock);
    cf::fuzz::Outcome(manager.IsLoggedIn());
    cf::fuzz::Touch(manager.GetName("full_name") + manager.userEmail + manager.userId);
    manager.FBLogin();
    Settle(manager, http, clock);
    manager.Logout();
    DropPictures(manager);
    return 0;
}
