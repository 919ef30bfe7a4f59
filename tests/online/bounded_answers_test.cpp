// The settings files and the servers' answers go through the bounded JSON reader; the Graph
// error envelope is read field by field.
#include <fstream>
#include <functional>
#include <string>

#include <gmock/gmock.h>

#include "../../fuzz/scripted_http.h"
#include "../platform/temp_dir.h"
#include "online/answer_json.h"
#include "online/facebook_manager.h"
#include "online/facebook_settings.h"
#include "online/fb_graph.h"
#include "online/leaderboard_entry.h"
#include "online/measurement_protocol.h"
#include "online/measurement_settings.h"
#include "online/playfab_settings.h"
#include "online/wall_timers.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace cf::online {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(SettingsFiles, DeepNestingIsRefusedNamingTheFileAndTheServiceStaysOff) {
    struct Case {
        const char* name;
        std::string good;  // a usable file without its closing brace
        std::function<bool(const std::filesystem::path&)> configured;
        const char* consequence;
    };
    const Case cases[] = {
        {"facebook.json", R"({"AppId": "1", "ClientToken": "token-1")",
         [](const auto& file) { return LoadFacebookSettings(file).IsConfigured(); },
         "Facebook stays off"},
        {"measurement.json",
         R"({"MeasurementId": "G-1", "ApiSecret": "s", "CollectUrl": "http://127.0.0.1:9/c")",
         [](const auto& file) { return LoadMeasurementSettings(file).IsConfigured(); },
         "analytics stay local"},
        {"playfab.json", R"({"TitleId": "A1B2C")",
         [](const auto& file) { return LoadPlayFabSettings(file).IsConfigured(); },
         "the back end stays off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cf::testing::TempDir dir;
        const auto file = dir.Path() / c.name;
        std::ofstream(file) << c.good << "}";
        EXPECT_TRUE(c.configured(file));
        // The two services that ignore unknown fields would take this file as it stands.
        std::ofstream(file) << c.good << R"(, "Note": )" << Nested(100000) << "}";
        log::Capture logged;
        EXPECT_FALSE(c.configured(file));
        EXPECT_THAT(logged.Text(), HasSubstr(file.string() + ": not a JSON object: Note"));
        EXPECT_THAT(logged.Text(), HasSubstr("nests lists and objects more than 64 deep; " +
                                             std::string(c.consequence)));
    }
}

TEST(SettingsFiles, RefusalsNeverQuoteTheFile) {
    cf::testing::TempDir dir;
    const auto file = dir.Path() / "facebook.json";
    for (const char* text : {R"({"AppId": "1", "ClientToken": "token-77)",
                             R"({"AppId": "1", "ClientToken": "token-77", "AppId": "2"})"}) {
        SCOPED_TRACE(text);
        std::ofstream(file) << text;
        log::Capture logged;
        EXPECT_FALSE(LoadFacebookSettings(file).IsConfigured());
        EXPECT_THAT(logged.Text(), HasSubstr(file.string() + ": not a JSON object"));
        EXPECT_THAT(logged.Text(), Not(HasSubstr("token-77")));
    }
}

TEST(ServerAnswers, OnlyBoundedJsonWithoutRepeatedKeysIsRead) {
    EXPECT_EQ(ParseAnswer(R"({"code": 200, "data": {"a": [1]}})")["data"]["a"][0], 1);
    for (const std::string& refused :
         {Nested(65), Nested(100000), std::string(R"({"code": 200, "code": 400})"),
          std::string("{\"code\": 2"), std::string()}) {
        EXPECT_TRUE(ParseAnswer(refused).is_null()) << refused.substr(0, 40);
    }
    EXPECT_TRUE(ParseAnswer(Nested(64)).is_array());
}

TEST(GraphErrors, FieldsOfAnotherTypeReadAsEmpty) {
    struct Case {
        const char* body;
        fb::GraphError expected;
    };
    const Case cases[] = {
        {R"({"error": {"type": "OAuthException", "code": 190, "error_subcode": 460,
             "message": "expired"}})",
         {"OAuthException", 190, 460, "expired"}},
        {R"({"error": {"type": 31, "code": "190", "error_subcode": 1e300, "message": [1]}})",
         {"", 0, 0, ""}},
        {R"({"error": {"code": 1.5, "error_subcode": null, "message": {"m": 1}}})", {"", 0, 0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        http::Response response;
        response.status = 400;
        response.body = c.body;
        const auto error = fb::ErrorOf(response);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->type, c.expected.type);
        EXPECT_EQ(error->code, c.expected.code);
        EXPECT_EQ(error->subcode, c.expected.subcode);
        EXPECT_EQ(error->message, c.expected.message);
    }
}

// Numbers past 32 bits used to be cut to their low bits: rank 4294967297 showed as rank 1.
TEST(ServerAnswers, IntegersOutsideTheirRangeAreNotCut) {
    const Json data = ParseAnswer(R"({"Leaderboard": [
        {"Position": 0, "StatValue": 12},
        {"Position": 4294967297, "StatValue": 5},
        {"Position": 1, "StatValue": -2147483649},
        {"Position": 18446744073709551615, "StatValue": 1},
        {"Position": 2147483647, "StatValue": -2147483648}]})");
    log::Capture logged;
    const auto rows = ParseLeaderboard(data, "GetLeaderboard");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].StatValue, 12);
    EXPECT_EQ(rows[1].Position, 2147483647);
    EXPECT_EQ(logged.ErrorCount(), 3);
    EXPECT_EQ(json_fields::Int(ParseAnswer(R"({"errorCode": 4294968370})"), "errorCode"), 0);
}

TEST(AnalyticsQueue, TimesOutsideTheCalendarOrTheClockAreNoTime) {
    EXPECT_TRUE(measurement::ParseUtc("2025-03-14T08:00:00.000Z").has_value());
    for (const char* text :
         {"8884-03-14T07:00:00.000Z", "0213-03-14T07:00:00.000Z", "-999-03-14T07:00:00.000Z",
          "2025-13-14T07:00:00.000Z", "2025-03-14T24:00:00.000Z", "2025-03-14T07:00:00.-01Z"}) {
        EXPECT_FALSE(measurement::ParseUtc(text).has_value()) << text;
    }
}

TEST(WallTimers, FarOffWaitsAreCappedInsteadOfOverflowing) {
    fuzz::ManualClock clock;
    WallTimers timers([&clock] { return clock.now; });
    int fired = 0;
    timers.After(1e300, [&fired] { ++fired; });
    EXPECT_DOUBLE_EQ(timers.SecondsToNext(), WallTimers::kLongestSeconds);
    timers.Cancel(1);
    timers.After(-1e300, [&fired] { ++fired; });
    timers.Poll();
    EXPECT_EQ(fired, 1);
}

// The device flow's interval and lifetime come from the server; a huge figure is taken as an hour
// (it used to reach an int conversion in the log line and the timer arithmetic unbounded).
TEST(FacebookDeviceFlow, HugeServerWaitsAreTakenAsAnHour) {
    fuzz::ScriptedHttp http(
        R"(200 {"code": "C", "user_code": "U", "verification_uri": "http://127.0.0.1:9/d",)"
        R"( "expires_in": 1e300, "interval": 1e300})");
    fuzz::ManualClock clock;
    FacebookSettings settings;
    settings.appId = "1";
    settings.clientToken = "token";
    settings.graphBaseUrl = "http://127.0.0.1:9/graph/";
    settings.dialogBaseUrl = "http://127.0.0.1:9/dialog/";
    {
        FBManager manager(
            FBManager::Services{&http, settings, nullptr, [&clock] { return clock.now; }, {}});
        log::Capture logged;
        manager.FBLogin();
        manager.Poll();
        EXPECT_EQ(manager.State(), FacebookState::WaitingForPlayer);
        EXPECT_DOUBLE_EQ(manager.SecondsToNextWait(), 3600.0);
        EXPECT_THAT(logged.Text(), HasSubstr("polling every 3600 s"));
    }
}

}  // namespace
}  // namespace cf::online
