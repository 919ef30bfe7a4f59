// The back end's answers: the envelope, the retries it asks for, and what each operation reads
// from its result (sign-in, account info, the cloud files, the leaderboards, the upload). The
// input is the script of answers, one per request in the order the controller sends them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include <unistd.h>

#include "fuzz_support.h"
#include "online/playfab_controller.h"
#include "platform/render/runtime_sprites.h"
#include "scripted_http.h"

namespace {

// Takes the linked account's name and avatar; drops the picture again so runs do not pile up.
struct Social final : cf::online::SocialLogin {
    void OnUserLoginedWithFB(const std::string& fullName) override { cf::fuzz::Touch(fullName); }
    void SetUserImage(const cf::online::AvatarSprite& avatar) override {
        cf::render::runtime_sprites::Remove(avatar.sprite);
    }
};

const std::string& SaveFile() {
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() /
                          ("crumbfold_fuzz_save_" + std::to_string(::getpid()) + ".json");
        std::ofstream(file) << R"({"next_level": 4})";
        return file.string();
    }();
    return path;
}

// Runs answers and wall-clock waits until nothing is under way; bounded, as a script can keep
// asking for retries.
void Settle(cf::online::PlayFabController& controller, cf::fuzz::ManualClock& clock) {
    for (int round = 0; round < 100000 && controller.RequestsUnderWay() > 0; ++round) {
        controller.Poll();
        clock.Advance(controller.SecondsToNextWait());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    cf::fuzz::QuietLog();
    cf::fuzz::ScriptedHttp http(std::string_view(reinterpret_cast<const char*>(data), size));
    cf::fuzz::ManualClock clock;
    Social social;
    {
        cf::online::PlayFabController controller(cf::online::PlayFabController::Services{
            &http, cf::online::SettingsForBackend("http://127.0.0.1:9/"), &social,
            [&clock] { return clock.now; }});
        controller.loginWithDeviceId();
        Settle(controller, clock);
        controller.GetAllLeaderBoard();
        controller.UpdatePlayerStatis(12, "Level");
        controller.uploadSave("save.json", SaveFile());
        controller.UnlinkFbAcount();
        Settle(controller, clock);
        controller.OnFacebookLogin("mira@example.org", "Mira Sol", "10001", "EAAtoken");
        Settle(controller, clock);
        cf::fuzz::Outcome(controller.LoggedIn());
        if (controller.RequestsUnderWay() > 0) {
            std::abort();  // a script of finite answers must come to an end
        }
        for (const auto& table : {controller.totalRanks, controller.mode1Ranks}) {
            if (table) {
                for (const auto& entry : *table) {
                    cf::fuzz::Touch(entry.DisplayName + entry.Profile.AvatarUrl);
                }
            }
        }
    }
    return 0;
}
