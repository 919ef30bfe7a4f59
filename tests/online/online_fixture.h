#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/playfab_controller.h"
#include "platform/http/curl_http_client.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "support/playfab/playfab_server.h"

namespace cf::online::testing {

// A wall clock the test moves: the back end's waits (Retry-After, back-off, the refresh pause,
// the statistic's pacing) pass when the test says so, not in real time.
class ManualClock {
public:
    std::chrono::steady_clock::time_point Now() const { return now_; }
    void Advance(double seconds) {
        now_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
    }

private:
    std::chrono::steady_clock::time_point now_{};
};

struct RecordingSocialLogin final : SocialLogin {
    void OnUserLoginedWithFB(const std::string& fullName) override { names.push_back(fullName); }
    void SetUserImage(const AvatarSprite& avatar) override { images.push_back(avatar); }
    std::vector<std::string> names;
    std::vector<AvatarSprite> images;
};

// The controller over the real transport, against the local server on the loopback interface.
class OnlineFixture : public ::testing::Test {
protected:
    using Server = cf::testing::PlayFabServer;

    OnlineFixture() { EXPECT_TRUE(server.Start()); }
    ~OnlineFixture() override { controller.reset(); }

    PlayFabSettings Settings() const {
        PlayFabSettings settings = SettingsForBackend(server.BaseUrl());
        settings.requestTimeoutSeconds = 5.0;
        return settings;
    }

    PlayFabController& MakeController(PlayFabSettings settings) {
        controller = std::make_unique<PlayFabController>(PlayFabController::Services{
            &http, std::move(settings), &social, [this] { return clock.Now(); }, &store});
        return *controller;
    }
    PlayFabController& MakeController() { return MakeController(Settings()); }

    // Runs the controller until nothing is under way: answers are waited for (bounded, in real
    // time), the wall-clock waits are skipped by moving the manual clock.
    void Settle() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limit) {
            controller->Poll();
            if (controller->RequestsUnderWay() == 0) {
                return;
            }
            if (http.InFlight() > 0) {
                http.WaitForAnswer(std::chrono::milliseconds(200));
            } else {
                clock.Advance(std::max(0.0, controller->SecondsToNextWait()));
            }
        }
        ADD_FAILURE() << "the controller did not settle";
    }

    // Runs answers only, leaving the wall clock where it is.
    void RunAnswers() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        controller->Poll();
        while (http.InFlight() > 0 && std::chrono::steady_clock::now() < limit) {
            http.WaitForAnswer(std::chrono::milliseconds(200));
            controller->Poll();
        }
    }

    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& call : server.Calls()) {
            paths.push_back(call.path);
        }
        return paths;
    }

    // A player whose device is linked; returns their id.
    std::string LinkedPlayer(const std::string& name = "Mira", int level = 12) {
        Server::Player player;
        player.displayName = name;
        player.statistics["Level"] = level;
        const std::string id = server.AddPlayer(player);
        server.LinkDevice(DeviceId(), id);
        return id;
    }

    std::string DeviceId() {
        if (!controller) {
            MakeController();
        }
        return controller->ReturnMobileID();
    }

    Server server;
    http::CurlHttpClient http;
    ManualClock clock;
    RecordingSocialLogin social;
    std::unique_ptr<PlayFabController> controller;
    log::Capture logged;
    // The game's preferences, which the controller reads and writes.
    prefs::Preferences store;
};

}  // namespace cf::online::testing
