#include "online/playfab_account.h"

#include <gtest/gtest.h>

#include "facebook_fixture.h"
#include "ui/constants.h"

namespace cf::online::testing {
namespace {

class FacebookAccountTest : public FacebookFixture {};

// The home screen's three steps through the account: the Facebook sign-in, then (signed in) the
// sign-out that forgets what was cached.
TEST_F(FacebookAccountTest, SignsInThroughFacebookAndOutAgain) {
    MakeManager();
    PlayFabAccount account(*controller, FacebookHooksFor(*fbm));
    const auto user = Player();
    EXPECT_FALSE(account.LoggedIn());
    account.FBLogin();
    Answers();
    ASSERT_EQ(fbm->State(), FacebookState::WaitingForPlayer);
    graph.SetLatestCode(cf::testing::FacebookServer::CodeState::Confirmed, user);
    Wait(FBManager::kDefaultIntervalSeconds);
    SettleAll();
    ASSERT_TRUE(account.LoggedIn());
    ASSERT_TRUE(fbm->avatarImage.has_value());
    controller->isDataReady = 2;
    controller->totalRanks.emplace();

    account.Logout();
    account.ForgetCachedPlayerData();
    account.ClearReadyFlags();
    EXPECT_FALSE(account.LoggedIn());
    EXPECT_EQ(store.GetInt(online::kLoginFBSuccessKey, 0), 0);
    EXPECT_FALSE(fbm->avatarImage.has_value());
    EXPECT_FALSE(controller->totalRanks.has_value());
    EXPECT_EQ(controller->isDataReady, 0);
}

}  // namespace
}  // namespace cf::online::testing
