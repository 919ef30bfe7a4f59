#include "village/facebook_login_popup.h"

#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "online/facebook_fixture.h"

namespace cf::online::testing {
namespace {

using village::FacebookLoginPopup;
using village::OpenLoginPopupOnPrompt;
using village::RegisterFacebookLoginPopup;
using CodeState = cf::testing::FacebookServer::CodeState;

// The popup on a plain screen, opened by the manager's prompt as the home screen's hook does,
// and driven by its named buttons.
class FacebookLoginPopupTest : public FacebookFixture {
protected:
    void SetUp() override {
        MakeManager();
        RegisterFacebookLoginPopup(ui.shell.Popups(), fbm.get());
        screen = &ui.OpenScreen("HomeScreen");
        ui.Step();
        OpenLoginPopupOnPrompt(*fbm, *screen);
    }
    void TearDown() override { fbm->onPromptChanged = nullptr; }

    FacebookLoginPopup* Popup() { return screen->TopPopup<FacebookLoginPopup>(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ui.Step();
        }
    }

    ui::testing::UiFixture ui;
    ui::BaseScreen* screen = nullptr;
};

TEST_F(FacebookLoginPopupTest, ShowsTheCodeOpensTheAddressAndClosesWhenSignedIn) {
    const auto user = Player();
    fbm->FBLogin();
    Answers();
    Frames(3);
    FacebookLoginPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ButtonNames(), (std::vector<std::string>{"open", "cancel", "close"}));
    EXPECT_EQ(popup->ShownCode(), graph.LatestUserCode());
    EXPECT_EQ(popup->ShownAddress(), "https://www.facebook.com/device");
    EXPECT_TRUE(popup->Press("open"));
    Frames(30);
    EXPECT_EQ(links.opened, std::vector<std::string>{"https://www.facebook.com/device"});

    // A replaced code shows at once.
    graph.SetLatestCode(CodeState::Expired);
    Wait(FBManager::kDefaultIntervalSeconds);
    Frames(1);
    ASSERT_EQ(Popup(), popup);
    EXPECT_EQ(popup->ShownCode(), graph.LatestUserCode());

    graph.SetLatestCode(CodeState::Confirmed, user);
    Wait(FBManager::kDefaultIntervalSeconds);
    Frames(40);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(screen->CurrentPopups.empty());
    SettleAll();
    EXPECT_EQ(fbm->State(), FacebookState::SignedIn);
}

TEST_F(FacebookLoginPopupTest, CancelEndsTheSignIn) {
    for (const char* button : {"cancel", "close"}) {
        SCOPED_TRACE(button);
        fbm->FBLogin();
        Answers();
        Frames(3);
        ASSERT_NE(Popup(), nullptr);
        EXPECT_TRUE(Popup()->Press(button));
        Frames(40);
        EXPECT_TRUE(screen->CurrentPopups.empty());
        EXPECT_EQ(fbm->State(), FacebookState::SignedOut);
        const int polls = graph.CountCalls("/device/login_status");
        Wait(30);
        EXPECT_EQ(graph.CountCalls("/device/login_status"), polls);
    }
}

}  // namespace
}  // namespace cf::online::testing
