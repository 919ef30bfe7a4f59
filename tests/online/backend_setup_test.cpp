#include <fstream>

#include <gmock/gmock.h>

#include "../platform/temp_dir.h"
#include "online/backend_services.h"
#include "online/http_texture_loader.h"
#include "online/online_fixture.h"
#include "online/playfab_settings.h"

namespace cf::online::testing {
namespace {

using ::testing::HasSubstr;

TEST(PlayFabSettingsFile, ReadsGoodFilesAndRefusesBadOnesNamingTheField) {
    struct Case {
        const char* json;
        const char* titleId;  // what is read; "" when refused
        const char* logged;   // part of the error line; "" for none
    };
    const Case cases[] = {
        {R"({"TitleId": "A1B2C"})", "A1B2C", ""},
        {R"({"TitleId": "A1B2C", "BaseUrl": "http://127.0.0.1:9000"})", "A1B2C", ""},
        {R"({"TitleId": "A1B2C", "BaseUrl": "http://example.com"})", "",
         "BaseUrl: 'http://example.com': plain http is accepted only for a loopback host"},
        {R"({"TitleId": 5})", "", "TitleId: must be a string"},
        {R"({"TitleId": "A1 B2"})", "", "TitleId: 'A1 B2' must be letters and digits only"},
        {R"({"TitleId": "A1B2C", "Secret": "x"})", "", "Secret: unknown field"},
        {R"({"TitleId": "A1B2C", "RequestTimeoutSeconds": 0})", "",
         "RequestTimeoutSeconds: must be above 0"},
        {"[1, 2", "", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        cf::testing::TempDir dir;
        const auto file = dir.Path() / PlayFabSettings::FileName;
        std::ofstream(file) << c.json;
        log::Capture logged;
        const PlayFabSettings settings = LoadPlayFabSettings(file);
        EXPECT_EQ(settings.titleId, c.titleId);
        if (*c.logged) {
            EXPECT_THAT(logged.Text(), HasSubstr(file.string() + ": " + c.logged));
        } else {
            EXPECT_FALSE(logged.HasError()) << logged.Text();
        }
    }
    log::Capture logged;
    EXPECT_FALSE(LoadPlayFabSettings("/nonexistent/playfab.json").IsConfigured());
    EXPECT_FALSE(logged.HasError());
}

TEST(PlayFabSettingsFile, CallUrlsUseTheTitleOrTheGivenBase) {
    PlayFabSettings settings;
    settings.titleId = "A1B2C";
    EXPECT_EQ(settings.CallUrl("/Client/GetLeaderboard"),
              "https://A1B2C.playfabapi.com/Client/GetLeaderboard");
    settings.baseUrl = "http://127.0.0.1:8080/";
    EXPECT_EQ(settings.CallUrl("/File/GetFiles"), "http://127.0.0.1:8080/File/GetFiles");
}

TEST_F(OnlineFixture, RemoteTexturesComeOverHttpOrEndOfflineAtTheNextPoll) {
    server.ServeImage("/avatars/a.png", cf::testing::EncodePng(4, 4, 1, 2, 3), "image/png");
    HttpTextureLoader loader(http);
    std::vector<http::RemoteImageResult> results;
    loader.Request(server.BaseUrl() + "/avatars/a.png",
                   [&](http::RemoteImageResult result) { results.push_back(std::move(result)); });
    http.SetReachable(false);
    loader.Request(server.BaseUrl() + "/avatars/a.png",
                   [&](http::RemoteImageResult result) { results.push_back(std::move(result)); });
    EXPECT_TRUE(results.empty());
    http.WaitForAnswer(std::chrono::seconds(10));
    loader.Poll();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].error, "no network connection");
    ASSERT_TRUE(results[1].image);
    EXPECT_EQ(results[1].image->contentType, "image/png");
    EXPECT_EQ(server.CountCalls("/avatars/a.png"), 1);
}

TEST_F(OnlineFixture, BackendServicesSettleOnceNothingIsUnderWay) {
    cf::testing::TempDir dir;
    BackendServices services = CreateBackendServices(dir.Path(), server.BaseUrl());
    ASSERT_TRUE(services.controller->IsActive());
    services.controller->loginWithDeviceId();  // a device never linked: one answer, no waits
    EXPECT_GT(services.controller->RequestsUnderWay(), 0);
    EXPECT_TRUE(services.SettleNetwork(10.0));
    EXPECT_EQ(services.controller->RequestsUnderWay(), 0);
    EXPECT_EQ(server.CountCalls("/Client/LoginWithAndroidDeviceID"), 1);
    // Without their files Facebook and the collector are made, and stay off.
    ASSERT_TRUE(services.facebook && services.analytics && services.share);
    EXPECT_FALSE(services.facebook->IsActive());
    EXPECT_EQ(services.controller->FBM, services.facebook.get());
    EXPECT_FALSE(services.analytics->IsActive());
}

}  // namespace
}  // namespace cf::online::testing
