#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "online/facebook_manager.h"
#include "online_fixture.h"
#include "platform/desktop/url_opener.h"
#include "support/facebook/facebook_server.h"
#include "support/playfab/playfab_server.h"

namespace cf::online::testing {

// The Facebook manager and the back-end controller over the real transport, against the local
// Graph and PlayFab servers. The test plays the player in the browser through the Graph server.
class FacebookFixture : public OnlineFixture {
protected:
    static constexpr const char* kAppId = "880011";
    static constexpr const char* kClientToken = "client-secret-7f3a";

    FacebookFixture() { EXPECT_TRUE(graph.Start()); }

    FacebookSettings FbSettings() const {
        FacebookSettings settings;
        settings.appId = kAppId;
        settings.clientToken = kClientToken;
        settings.graphBaseUrl = graph.BaseUrl();
        settings.dialogBaseUrl = "https://www.facebook.com/dialog/";
        settings.shareLink = "https://store.example/crumbfold";
        settings.sharePicture = "https://store.example/crumbfold.png";
        settings.requestTimeoutSeconds = 5.0;
        return settings;
    }

    // The manager, then the controller that finds it, then the manager's start.
    FBManager& MakeManager(FacebookSettings settings) {
        fbm = std::make_unique<FBManager>(
            FBManager::Services{&http, std::move(settings), &links, [this] { return clock.Now(); },
                                [this](float scale) { timeScale = scale; }, &store});
        fbm->onPromptChanged = [this] { ++promptChanges; };
        controller = std::make_unique<PlayFabController>(PlayFabController::Services{
            &http, Settings(), fbm.get(), [this] { return clock.Now(); }, &store});
        fbm->Start();
        return *fbm;
    }
    FBManager& MakeManager() { return MakeManager(FbSettings()); }

    // Answers only; the wall clock stays.
    void Answers() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            controller->Poll();
            fbm->Poll();
            if (http.InFlight() == 0 || std::chrono::steady_clock::now() > limit) {
                return;
            }
            http.WaitForAnswer(std::chrono::milliseconds(200));
        }
    }

    // Moves the wall clock by `seconds` and runs what came due, with its answers.
    void Wait(double seconds) {
        clock.Advance(seconds);
        Answers();
    }

    // Until neither the manager nor the controller has anything under way (the polling of a
    // shown code does not count: it waits for the player).
    void SettleAll() {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limit) {
            Answers();
            if (fbm->RequestsUnderWay() == 0 && controller->RequestsUnderWay() == 0) {
                return;
            }
            if (http.InFlight() == 0) {
                clock.Advance(std::max(0.0, controller->SecondsToNextWait()));
            }
        }
        ADD_FAILURE() << "the sign-in did not settle";
    }

    cf::testing::FacebookServer::User Player(const std::string& name = "Mira Sol") {
        cf::testing::FacebookServer::User user;
        user.id = "10001";
        user.name = name;
        user.email = "mira@example.org";
        user.picturePng = cf::testing::EncodePng(200, 200, 40, 90, 200);
        user.token = "EAAuser-token-55aa";
        server.AddFacebookToken(user.token, user.id, user.name);
        // Where the account's avatar URL (set by the back end at sign-in) points.
        server.ServeImage("/graph/" + user.id + "/picture", user.picturePng, "image/png");
        return user;
    }

    // FBLogin, the code shown, the player confirms, the poll picks the token up, the rest runs.
    void SignInThroughDevice(const cf::testing::FacebookServer::User& user) {
        fbm->FBLogin();
        Answers();
        ASSERT_TRUE(fbm->Prompt().has_value());
        graph.SetLatestCode(cf::testing::FacebookServer::CodeState::Confirmed, user);
        Wait(FBManager::kDefaultIntervalSeconds);
        SettleAll();
    }

    cf::testing::FacebookServer graph{kAppId, kClientToken};
    desktop::RecordingUrlOpener links;
    std::unique_ptr<FBManager> fbm;
    int promptChanges = 0;
    float timeScale = 1.0f;
};

}  // namespace cf::online::testing
