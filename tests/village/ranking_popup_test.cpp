#include <chrono>
#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

#include "../ui/ui_fixture.h"
#include "online/online_fixture.h"
#include "platform/render/runtime_sprites.h"
#include "ui/popup_kit.h"
#include "village/ranking_popup.h"

namespace cf::online::testing {
namespace {

using village::RankingPopup;
using village::RankingServices;
using village::RegisterRankingPopup;
using Json = nlohmann::json;

// The popup over the real controller and transport, opened on a plain screen and run frame by
// frame; the back end's answers are waited for in real time between frames.
class RankingPopupTest : public OnlineFixture {
protected:
    void SetUp() override {
        MakeController();
        RegisterRankingPopup(ui.shell.Popups(), {controller.get(), &http, &social});
        screen = &ui.OpenScreen("LevelScreen");
        ui.Step();
    }

    // Players ranked by Level 50, 45, ... with alternating PNG and JPEG avatars.
    void AddPlayers(int count) {
        for (int i = 0; i < count; ++i) {
            Server::Player player;
            player.displayName = "Player" + std::to_string(i);
            const std::string path = "/avatars/" + std::to_string(i) + (i % 2 ? ".jpg" : ".png");
            server.ServeImage(path,
                              i % 2 ? cf::testing::EncodeJpeg(64, 64, 10, 200, 10)
                                    : cf::testing::EncodePng(64, 32, 200, 10, 10),
                              i % 2 ? "image/jpeg" : "image/png");
            player.avatarUrl = server.BaseUrl() + path;
            player.statistics["Level"] = 50 - 5 * i;
            server.AddPlayer(player);
        }
    }

    RankingPopup* Open() {
        screen->OpenPopup<RankingPopup>(std::string(RankingPopup::Name));
        ui.Step();
        ui.Step();
        return screen->TopPopup<RankingPopup>();
    }

    // Frames while the network catches up: each frame polls the controller, as the game's does.
    void Frames(double seconds) {
        for (double t = 0; t < seconds; t += ui::testing::kFrame) {
            controller->Poll();
            if (http.InFlight() > 0) {
                http.WaitForAnswer(std::chrono::milliseconds(20));
                controller->Poll();
            }
            ui.Step();
        }
    }

    Json Dump(const RankingPopup& popup) { return Json::parse(popup.DumpRanking()); }

    ui::testing::UiFixture ui;
    ui::BaseScreen* screen = nullptr;
};

TEST_F(RankingPopupTest, FillsTenRowsAndTheOwnRowWithAvatars) {
    AddPlayers(12);
    LinkedPlayer("Me", 3);
    controller->loginWithDeviceId();
    Settle();
    RankingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Dump(*popup)["rows"].size(), 0u);
    Frames(1.2);
    Settle();
    Frames(0.2);

    const Json dump = Dump(*popup);
    ASSERT_EQ(dump["rows"].size(), 10u);
    EXPECT_EQ(dump["rows"][0],
              (Json{{"rank", 1}, {"name", "Player0"}, {"value", 50}, {"avatar", true}}));
    EXPECT_EQ(dump["rows"][9]["rank"], 10);
    EXPECT_EQ(dump["rows"][9]["value"], 5);
    for (const Json& row : dump["rows"]) {
        EXPECT_TRUE(row["avatar"].get<bool>()) << row;
    }
    EXPECT_EQ(dump["own"]["name"], "Me");
    EXPECT_EQ(dump["own"]["value"], 3);
    EXPECT_EQ(dump["own"]["rank"], 11);  // ten of the twelve stand above 3
    // A non-square avatar keeps its shape.
    const auto* rect = ui.engine.scene.GetComponent<ui::RectTransform>(popup->tab1Avatars[0]);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x / rect->sizeDelta.y, 2.0f);
    EXPECT_NE(
        render::runtime_sprites::Find(ui::kit::GetSprite(ui.engine.scene, popup->tab1Avatars[1])),
        nullptr);
    const auto* content = ui.engine.scene.GetComponent<ui::RectTransform>(popup->scrollView);
    EXPECT_FLOAT_EQ(content->sizeDelta.y, 1900.0f);

    // The rows are filled once: later polls download nothing again.
    const int avatarCalls = static_cast<int>(server.Calls().size());
    Frames(2.5);
    EXPECT_EQ(static_cast<int>(server.Calls().size()), avatarCalls);

    EXPECT_TRUE(popup->Press("close"));
}

TEST_F(RankingPopupTest, FewerEntriesHideRowsAndTheOwnRowMayComeFirst) {
    AddPlayers(3);
    LinkedPlayer("Me", 1);
    RankingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    controller->loginWithDeviceId();
    // The own row is asked for 1.5 s of wall clock before the table.
    RunAnswers();
    Frames(1.1);
    Json dump = Dump(*popup);
    EXPECT_EQ(dump["rows"].size(), 0u);
    EXPECT_EQ(dump["own"]["name"], "Me");
    Settle();
    Frames(1.1);
    dump = Dump(*popup);
    EXPECT_EQ(dump["rows"].size(), 4u);
    const auto* content = ui.engine.scene.GetComponent<ui::RectTransform>(popup->scrollView);
    EXPECT_FLOAT_EQ(content->sizeDelta.y, 4 * RankingPopup::RowHeight);
}

TEST_F(RankingPopupTest, EmptyLeaderboardShowsNoRowsAndFailedAvatarsKeepThePlaceholder) {
    Server::Player player;
    player.displayName = "Lone";
    player.avatarUrl = server.BaseUrl() + "/avatars/missing.png";
    const std::string id = server.AddPlayer(player);
    server.LinkDevice(DeviceId(), id);
    controller->loginWithDeviceId();
    Settle();
    RankingPopup* popup = Open();
    Frames(1.2);
    Settle();
    Frames(0.1);
    const Json dump = Dump(*popup);
    EXPECT_EQ(dump["rows"].size(), 0u);
    EXPECT_EQ(dump["own"]["avatar"], false);  // the download failed with a 404
    const auto* content = ui.engine.scene.GetComponent<ui::RectTransform>(popup->scrollView);
    EXPECT_FLOAT_EQ(content->sizeDelta.y, 0.0f);
    EXPECT_THAT(logged.Text(), ::testing::HasSubstr("avatars/missing.png: HTTP 404"));
}

TEST_F(RankingPopupTest, ClosingWhileAvatarsDownloadIsSafe) {
    AddPlayers(2);
    LinkedPlayer("Me", 3);
    server.SetDelay("/avatars/0.png", 0.3);
    controller->loginWithDeviceId();
    Settle();
    RankingPopup* popup = Open();
    Frames(1.1);
    popup->Press("close");
    Frames(0.7);
    Settle();  // the late avatar lands after the popup is gone
    EXPECT_EQ(screen->TopPopup<RankingPopup>(), nullptr);
}

}  // namespace
}  // namespace cf::online::testing
