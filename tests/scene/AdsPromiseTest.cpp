// Adverts that keep what the screen promised: the reward after the network
// comes back, one load at a time, a reward told after the close, and banner
// phases that cannot run every frame. On the manual clock.
#include "game/panels/LifesPanel.h"
#include "scene/AdsSceneFixture.h"

using engine::LogLevel;
using game::Player;

namespace {

class AdsPromiseTest : public AdsSceneTest {
 protected:
  std::string State() { return TextAt("Canvas/LivesPopup/Window/QuestionPanel/YesNo/State"); }
  std::string Title() { return TextAt("Canvas/LivesPopup/Window/Title"); }
  // Out of lives with no network, "Yes", then the network comes back.
  void YesOfflineThenNetworkBack() {
    services.networkUp = false;
    Start();
    Advance(1);
    LoseAllLives();
    Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/Yes");
    Frames(2);
    ASSERT_EQ(TextAt("Canvas/LivesPopup/Window/QuestionPanel/Fail/FailText"),
              "Internet connection failed\nConnect for a reward");
    services.networkUp = true;
    Frames(3);
  }
};

TEST_F(AdsPromiseTest, TheRewardPromisedOfflineComesOnceTheAdSystemHasStarted) {
  YesOfflineThenNetworkBack();
  // Reviewers saw "Fail reward" here: the ad system had not started yet.
  EXPECT_NE(Title(), "Fail reward");
  EXPECT_EQ(State(), "Loading ad...");
  EXPECT_TRUE(Visible("Canvas/LivesPopup/Window/QuestionPanel/YesNo/State"));
  int frames = 0;
  while (!Visible("SdkOverlay/Rewarded") && frames < game::LifesPanel::kAdWaitSeconds * 60) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(Visible("SdkOverlay/Rewarded"));
  EXPECT_EQ(State(), "Showing Ad...");
  EXPECT_FALSE(log().Contains("❌ El anuncio recompensado no está listo."));
  Advance(values.ads.testAdNetwork.rewardSeconds + 0.1f);
  Press("SdkOverlay/Rewarded/Close");
  Frames(3);
  EXPECT_EQ(Player::numVid, 1);
  EXPECT_TRUE(Visible("Canvas/LivesPopup/Window/Reward"));
}

TEST_F(AdsPromiseTest, WithNoAdvertToLoadTheWaitEndsOnTheFailureView) {
  values.ads.testAdNetwork.rewarded.fill = 0;
  YesOfflineThenNetworkBack();
  Advance(game::LifesPanel::kAdWaitSeconds - 1);
  EXPECT_EQ(State(), "Loading ad...");
  EXPECT_NE(Title(), "Fail reward");
  Advance(1.1f);
  EXPECT_EQ(Title(), "Fail reward");
  EXPECT_EQ(TextAt("Canvas/LivesPopup/Window/QuestionPanel/Fail/FailText"),
            "Error displaying ad\nYou cannot be rewarded");
  EXPECT_TRUE(log().Contains("No rewarded advert loaded 15 s after the network came back."));
  EXPECT_EQ(Player::numVid, 0);
}

// A recovery initialises the ads twice (at once and after the consent
// answer): each kind still has one load on its way, not two.
TEST_F(AdsPromiseTest, ARecoveryLoadsOneAdvertOfEachKind) {
  services.networkUp = false;
  Start();
  Advance(1);
  services.networkUp = true;
  Advance(8);
  ASSERT_EQ(net().initializeCalls(), 2);
  EXPECT_EQ(Requests("rewarded").size(), 1u);
  EXPECT_EQ(Requests("interstitial").size(), 1u);
  EXPECT_TRUE(log().Contains("The rewarded interstitial ad is already loading."));
  EXPECT_TRUE(Player::rewardedAdsLoad);
  EXPECT_FALSE(ads().rewardedLoading());
}

TEST_F(AdsPromiseTest, ARewardToldShortlyAfterTheCloseStillGivesTheLife) {
  struct Case {
    double late;
    int lives;
  };
  for (const Case c : {Case{0.3, 1}, Case{game::AdsManager::kRewardGraceSeconds + 1.0, 0}}) {
    SCOPED_TRACE(c.late);
    Relaunch();
    services.quitCalled = false;
    log().Clear();
    values.ads.testAdNetwork.rewardAfterClose = c.late;
    Start();
    Advance(1);
    LoseAllLives();
    Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/Yes");
    Frames(2);
    Advance(values.ads.testAdNetwork.rewardSeconds + 0.1f);
    Press("SdkOverlay/Rewarded/Close");
    Advance(static_cast<float>(c.late) + 0.5f);
    EXPECT_EQ(Player::numVid, c.lives);
    EXPECT_EQ(Title(), c.lives ? " Reward  " : "Fail reward");
    EXPECT_EQ(log().Contains(LogLevel::Warning, "An earned reward came"), c.lives == 0);
    Advance(3.5f);
    EXPECT_EQ(Player::numVid, c.lives);
  }
}

TEST_F(AdsPromiseTest, UnsetBannerDurationsGetAFloorWithOneWarningEach) {
  values.ads.admobBannerDuration = 0;
  values.ads.promoBannerDuration = 0;
  Start();
  Advance(60);
  EXPECT_EQ(log().Count("admobBannerDuration is 0 s; banners change every 1 s at the most."), 1u);
  EXPECT_EQ(log().Count("promoBannerDuration is 0 s; banners change every 1 s at the most."), 1u);
  // A network phase and a house phase of 1 s each: some 30 banners a minute.
  EXPECT_LE(Requests("banner").size(), 31u);
  EXPECT_GE(Requests("banner").size(), 25u);
}

}  // namespace
