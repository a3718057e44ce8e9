// The ad manager and the consent exchange (fixture: AdsSceneFixture.h).
#include "game/ads/AdsManager.h"
#include "game/ads/OfflineAdController.h"
#include "game/ads/Privacy.h"
#include "game/panels/LifesPanel.h"
#include "game/state/Player.h"
#include "scene/AdsSceneFixture.h"
#include "sdk/DesktopSdks.h"
#include "sdk/ads/TestAdNetwork.h"
#include "sdk/consent/DesktopConsent.h"

using engine::LogLevel;
using game::Player;

// ---- network monitor ---------------------------------------------------------

TEST_F(AdsSceneTest, StartWithoutNetworkShowsTheHouseAdvertsAndRecoveryStartsEverything) {
  services.networkUp = false;
  Start();
  Advance(1);
  EXPECT_FALSE(log().Contains("🐞"));
  EXPECT_EQ(net().initializeCalls(), 0);
  EXPECT_TRUE(HouseBanner());
  EXPECT_FALSE(refs.sdks->consent()->lastDebugSettings().has_value());
  // Unknown means that the consent exchange never ran. After the recovery below the same call
  // answers NotRequired, so the two values tell "not asked" from "asked and not needed".
  EXPECT_EQ(refs.sdks->consent()->status(), sdk::consent::DesktopConsent::Status::Unknown);

  ads().ShowInterstitialAd();
  EXPECT_FALSE(log().Contains("Interstitial ad is not ready yet."));  // no network: straight to the house advert
  Advance(0.5f);
  EXPECT_TRUE(Visible("Canvas/HouseAds/Interstitial"));
  Press("Canvas/HouseAds/Interstitial/CloseButton");

  // Cleared so that the loop below can only stop on a message logged after the network is back.
  log().Clear();
  services.networkUp = true;
  // At most 302 frames, a little over 5 s at 60 frames a second, which leaves room for one network
  // check. Stepping a single frame at a time matters: the loop must stop in the frame that logs
  // the recovery, before the consent answer (0.1 s, some 6 frames later) adds the second
  // initialisation.
  for (int i = 0; i < 5 * 60 + 2 && !log().Contains("🌐 Conexión recuperada."); ++i) Frames(1);
  EXPECT_TRUE(log().Contains(LogLevel::Info, "🌐 Conexión recuperada."));
  EXPECT_EQ(net().initializeCalls(), 1);  // at once
  Advance(0.5f);
  EXPECT_EQ(net().initializeCalls(), 2);  // and again after the consent answer
  EXPECT_EQ(refs.sdks->consent()->status(), sdk::consent::DesktopConsent::Status::NotRequired);
  EXPECT_TRUE(log().Contains("✅ Consentimiento aceptado o no requerido → anuncios personalizados"));
  Advance(1);
  EXPECT_TRUE(NetworkBanner());
  // The remote house banners and promo video were asked for again (the
  // test has no web requests, so each fails and says so).
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "❌ Fallo al descargar banner 1. Usando imagen local."));
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "❌ Fallo al descargar banner 2. Usando imagen local."));
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "❌ Error al descargar el video desde: "));
}

TEST_F(AdsSceneTest, NetworkLostUnderANetworkBannerFallsBackAndTheCycleStaysStopped) {
  Start();
  Advance(2);
  ASSERT_TRUE(NetworkBanner());
  EXPECT_TRUE(ads().hasBanner());
  EXPECT_TRUE(log().Contains("Banner view loaded an ad with response : "));
  services.networkUp = false;
  // Just over the 5 s within which the monitor notices a change.
  Advance(5.1f);
  EXPECT_TRUE(log().Contains(LogLevel::Info, "🔌 Conexión perdida."));
  EXPECT_FALSE(NetworkBanner());
  EXPECT_FALSE(ads().hasBanner());
  EXPECT_TRUE(HouseBanner());
  const size_t banners = Requests("banner").size();
  // A full cycle is 20 s of network banner and 10 s of house banner, so a cycle still running
  // would have asked for another banner within these 40 s.
  Advance(40);
  EXPECT_EQ(Requests("banner").size(), banners);
  EXPECT_FALSE(ads().bannerCycleRunning());
}

TEST_F(AdsSceneTest, ABannerThatLoadsAfterSevenSecondsGetsTheHouseBannerFirst) {
  // Later than the 7 s timeout, so the timeout and the late load can be seen one after the other.
  values.ads.testAdNetwork.banner.latency = 9;
  Start();
  Advance(1);
  ASSERT_EQ(Requests("banner").size(), 1u);
  // The timeout is measured from the request itself, as the network recorded it. Start-up takes a
  // while first (consent, then initialisation), so counting from Start() would miss the 7 s mark.
  const double asked = Requests("banner")[0].time;
  refs.offlineAds->OnClickCloseBanner();  // so that the timeout shows it again
  while (engine::Time::timeAsDouble() < asked + 6.9) Frames(1);
  EXPECT_FALSE(log().Contains("AdMob banner not loaded in time, showing offline banner"));
  EXPECT_FALSE(HouseBanner());
  // From 6.9 s to 7.1 s after the request: the warning must fall between the two.
  Advance(0.2f);
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "AdMob banner not loaded in time, showing offline banner"));
  EXPECT_TRUE(HouseBanner());
  EXPECT_FALSE(NetworkBanner());
  // Now 9.2 s after the request, just past the 9 s latency.
  Advance(2.1f);
  EXPECT_TRUE(NetworkBanner());  // shown as well when it comes
  EXPECT_TRUE(ads().bannerLoaded());
}

TEST_F(AdsSceneTest, ABannerPhaseShorterThanTheTimeoutStillEndsOnTheHouseBanner) {
  // The order is the point: the phase ends at 4 s, the timeout comes at 7 s and the load would
  // come at 9 s, when its banner is already destroyed.
  values.ads.admobBannerDuration = 4;
  values.ads.testAdNetwork.banner.latency = 9;
  Start();
  Advance(1);
  refs.offlineAds->OnClickCloseBanner();
  const double asked = Requests("banner").at(0).time;
  while (engine::Time::timeAsDouble() < asked + 4.1) Frames(1);
  EXPECT_FALSE(ads().hasBanner());  // destroyed at the end of its phase, never loaded
  // Closed a second time, so that a house banner seen at 7.1 s must have been put up after the
  // phase ended, by the timeout.
  refs.offlineAds->OnClickCloseBanner();
  while (engine::Time::timeAsDouble() < asked + 7.1) Frames(1);
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "AdMob banner not loaded in time, showing offline banner"));
  EXPECT_TRUE(HouseBanner());
  // This reaches 10.1 s: past the 9 s of the old load, but before the 10 s house phase that began
  // at 4 s is over. A network banner seen here could only be the destroyed one.
  Advance(3);
  EXPECT_FALSE(NetworkBanner());  // the destroyed banner never shows
}

// ---- rewarded interstitial ----------------------------------------------------

TEST_F(AdsSceneTest, ARewardedAdvertThatNeverFillsIsAskedForAgainWithGrowingWaits) {
  // Every load fails, and with no latency it fails at once, so the time between two requests is
  // the wait alone.
  values.ads.testAdNetwork.rewarded.fill = 0;
  values.ads.testAdNetwork.rewarded.latency = 0;
  Start();
  // The eight waits checked below add up to 1 + 2 + 4 + 8 + 16 + 32 + 60 + 60 = 183 s, so nine
  // requests fit well within 300 s.
  Advance(300);
  auto asks = Requests("rewarded");
  ASSERT_GE(asks.size(), 9u);
  // Waits between a failure and the next load: 1, 2, 4 ... 60 s, then 60 s.
  const double expected[] = {1, 2, 4, 8, 16, 32, 60, 60};
  // Nine requests give eight gaps. The wait doubles up to 32 s; the next would be 64 s and is held
  // at 60 s. The tolerance is two and a half frames, since a failure comes from another thread and
  // is only acted on in a frame.
  for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(asks[i + 1].time - asks[i].time, expected[i], 2.5 / 60) << "wait " << i;
  EXPECT_FALSE(Player::rewardedAdsLoad);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "rewarded interstitial ad failed to load an ad with error : Code: 3"));
  EXPECT_NE(ads().msgError.find("No fill"), std::string::npos);
  for (auto& a : asks) EXPECT_EQ(a.keywords, std::vector<std::string>{"trivia"});

  // The lives offer says at once that no reward is possible.
  LoseAllLives();
  // Counted before the press, to show that "Yes" does not start a load of its own.
  const size_t before = Requests("rewarded").size();
  Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/Yes");
  Frames(2);
  EXPECT_EQ(TextAt("Canvas/LivesPopup/Window/Title"), "Fail reward");
  EXPECT_FALSE(log().Contains("❌ El anuncio recompensado no está listo."));
  EXPECT_EQ(Requests("rewarded").size(), before);
}

TEST_F(AdsSceneTest, ASuccessfulLoadResetsTheRewardedBackoff) {
  values.ads.testAdNetwork.rewarded.latency = 0;
  services.networkUp = true;
  Start();
  Advance(1);
  ASSERT_TRUE(Player::rewardedAdsLoad);
  // Loads made while the network is gone fail: waits grow.
  services.networkUp = false;
  ads().LoadRewardedInterstitialAd();
  // With waits of 1, 2 and 4 s the failures fall at about 0, 1, 3 and 7 s, so after 8 s the wait
  // has grown to at least 8 s.
  Advance(8);
  EXPECT_GE(ads().rewardedRetrySeconds(), 8.0f);
  services.networkUp = true;
  // The retry after the fourth failure is due 8 s after it, about 7 s into this stretch at the
  // latest.
  Advance(20);
  EXPECT_TRUE(Player::rewardedAdsLoad);
  // Back to the first wait, not merely a shorter one.
  EXPECT_FLOAT_EQ(ads().rewardedRetrySeconds(), 1.0f);
}

TEST_F(AdsSceneTest, WatchedToTheEndGivesExactlyOneLifeOnlyAfterTheAdvertCloses) {
  Start();
  // Consent 0.1 s, initialisation 0.2 s and the load 0.5 s make 0.8 s, so one second is enough for
  // an advert to be ready.
  Advance(1);
  ASSERT_TRUE(Player::rewardedAdsLoad);
  LoseAllLives();
  Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/Yes");
  Frames(2);
  ASSERT_TRUE(Visible("SdkOverlay/Rewarded"));
  EXPECT_TRUE(log().Contains("Rewarded interstitial ad full screen content opened."));
  EXPECT_TRUE(log().Contains("Rewarded interstitial ad paid "));
  // The reward is earned after 4 s on screen.
  Advance(4.1f);
  EXPECT_TRUE(log().Contains("✅ Usuario completó el anuncio y ganó: 10 coins"));
  // The reward is earned but the advert is still up: nothing is judged yet.
  EXPECT_EQ(Player::numVid, 0);
  EXPECT_EQ(TextAt("Canvas/LivesPopup/Window/QuestionPanel/YesNo/State"), "Showing Ad...");
  EXPECT_GE(Requests("rewarded").size(), 2u);  // the next one already loading
  Press("SdkOverlay/Rewarded/Close");
  Frames(3);
  EXPECT_EQ(Player::numVid, 1);
  EXPECT_TRUE(Visible("Canvas/LivesPopup/Window/Reward"));
  // The reward view goes away without a press, and the count must still be 1 afterwards: closing
  // the popup must not give the life again.
  Advance(3.2f);
  EXPECT_FALSE(Visible("Canvas/LivesPopup"));
  EXPECT_EQ(Player::numVid, 1);
}

TEST_F(AdsSceneTest, ClosedBeforeTheRewardGivesNoLife) {
  Start();
  Advance(1);
  LoseAllLives();
  Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/Yes");
  // Half of the 4 s that earn the reward.
  Advance(2);
  Press("SdkOverlay/Rewarded/Close");
  Frames(3);
  // A reward may still come shortly after the close: judged after the grace.
  EXPECT_EQ(TextAt("Canvas/LivesPopup/Window/QuestionPanel/YesNo/State"), "Showing Ad...");
  Advance(game::AdsManager::kRewardGraceSeconds + 0.1f);
  EXPECT_EQ(Player::numVid, 0);
  EXPECT_EQ(TextAt("Canvas/LivesPopup/Window/Title"), "Fail reward");
  EXPECT_FALSE(log().Contains("✅ Usuario completó"));
}

TEST_F(AdsSceneTest, ARewardedAdvertThatFailsToOpenEndsOnTheFailureView) {
  // The load succeeds and only the opening fails, unlike a fill of 0, where there is nothing to
  // open.
  values.ads.testAdNetwork.rewarded.openFailure = 1;
  Start();
  Advance(1);
  LoseAllLives();
  Press("Canvas/LivesPopup/Window/QuestionPanel/YesNo/Yes");
  Frames(3);
  EXPECT_TRUE(
      log().Contains(LogLevel::Error, "Rewarded interstitial ad failed to open full screen content with error : "));
  // Reached within three frames of "Yes": a failed opening does not wait for the grace that
  // follows a close.
  EXPECT_EQ(TextAt("Canvas/LivesPopup/Window/Title"), "Fail reward");
  EXPECT_EQ(Player::numVid, 0);
}

// ---- interstitial and unit ids ------------------------------------------------

TEST_F(AdsSceneTest, TheSixthQuestionComesAfterTheTestInterstitial) {
  Start();
  for (int i = 0; i < 5; ++i) FinishCorrect();
  // Must be an ASSERT: CloseInterstitial() returns quietly when no interstitial is up, so the
  // steps after it would otherwise run without one.
  ASSERT_TRUE(Visible("SdkOverlay/Interstitial"));
  EXPECT_TRUE(log().Contains("Showing interstitial ad."));
  EXPECT_EQ(TextAt("SdkOverlay/Interstitial/TestAdBadge/Label"), "Test ad");
  CloseInterstitial();
  EXPECT_FALSE(Visible("SdkOverlay/Interstitial"));
  EXPECT_TRUE(log().Contains("Interstitial Ad full screen content closed."));
  EXPECT_EQ(Requests("interstitial").size(), 2u);  // the next one is loading
}

TEST_F(AdsSceneTest, AFailedInterstitialLoadMeansHouseInterstitialsUntilTheNextInitialisation) {
  values.ads.testAdNetwork.interstitial.fill = 0;
  Start();
  Advance(1);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "interstitial ad failed to load an ad with error : "));
  // Twice, to show that neither the failed request to show nor the closing of the house advert
  // starts a new load.
  for (int i = 0; i < 2; ++i) {
    log().Clear();
    ads().ShowInterstitialAd();
    // With the network up the missing advert is reported as an error. Without a network the house
    // advert comes without this message.
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Interstitial ad is not ready yet."));
    Advance(0.5f);
    EXPECT_TRUE(Visible("Canvas/HouseAds/Interstitial"));
    Press("Canvas/HouseAds/Interstitial/CloseButton");
    Frames(1);
  }
  EXPECT_EQ(Requests("interstitial").size(), 1u);  // no retry
  ads().InitializeAds();
  Advance(1);
  EXPECT_EQ(Requests("interstitial").size(), 2u);
}

TEST_F(AdsSceneTest, TestUnitIdsFollowTheirFlagsAndStay) {
  // One flag differs from the other two, so an id chosen by another kind's flag would show.
  values.ads.testBanner = true;
  values.ads.testInterstitial = false;
  values.ads.testRewarded = true;
  // Starting offline makes the recovery initialise twice, and the ids must be the same after the
  // second time.
  services.networkUp = false;
  Start();
  services.networkUp = true;
  Advance(7);  // recovery: two initialisations
  ASSERT_EQ(net().initializeCalls(), 2);
  for (auto& r : Requests("banner")) EXPECT_EQ(r.unitId, values.ads.adUnitIdTestBanner);
  for (auto& r : Requests("interstitial")) EXPECT_EQ(r.unitId, values.ads.adUnitIdInterstitial);
  for (auto& r : Requests("rewarded")) EXPECT_EQ(r.unitId, values.ads.adUnitIdTestRewardedInterstitial);
  EXPECT_EQ(ads()._adUnitId_BannerAd, values.ads.adUnitIdTestBanner);
  // Without this the loop over the banner requests would also pass on an empty list.
  EXPECT_FALSE(Requests("banner").empty());
}

// ---- consent -----------------------------------------------------------------

TEST_F(AdsSceneTest, ConsentDebugOffNeitherResetsNorSimulates) {
  // An answer kept from an earlier launch. Under the EEA geography the form would be due without
  // it.
  WriteDataFile("consent.json", R"({"answer": "consent"})");
  values.ads.consentSdk.geography = "EEA";
  Start();
  Advance(1);
  EXPECT_FALSE(log().Contains("🐞 Debug ON"));
  EXPECT_EQ(refs.sdks->consent()->resets(), 0);
  EXPECT_FALSE(refs.sdks->consent()->lastDebugSettings().has_value());
  EXPECT_FALSE(Visible("SdkOverlay/ConsentForm"));  // answered before
  EXPECT_EQ(net().initializeCalls(), 1);
}

TEST_F(AdsSceneTest, ConsentDebugOnAsksAtEveryExchangeUnderTheEea) {
  // The same kept answer as in the case before, but debug mode resets it, so the form shows all
  // the same. The geography stays "other" here: the debug settings alone make the form due.
  WriteDataFile("consent.json", R"({"answer": "consent"})");
  values.ads.forceDebugForm = true;
  Start();
  Advance(1);
  EXPECT_TRUE(log().Contains(LogLevel::Info, "🐞 Debug ON → Forzando formulario UMP (EEA simulado)"));
  ASSERT_TRUE(Visible("SdkOverlay/ConsentForm"));
  EXPECT_EQ(net().initializeCalls(), 0);  // nothing starts before the answer
  auto debug = refs.sdks->consent()->lastDebugSettings();
  ASSERT_TRUE(debug.has_value());
  EXPECT_TRUE(debug->testDeviceHashedIds.empty());
  Press("SdkOverlay/ConsentForm/Window/Consent");
  Advance(0.5f);
  EXPECT_EQ(net().initializeCalls(), 1);
  // The next exchange (a recovery) starts from nothing again.
  services.networkUp = false;
  Advance(5);
  services.networkUp = true;
  // Up to 5 s until the monitor sees the network again, and half a second for the new exchange.
  Advance(5.5f);
  // One reset for each exchange: at the start and at the recovery.
  EXPECT_EQ(refs.sdks->consent()->resets(), 2);
  EXPECT_TRUE(Visible("SdkOverlay/ConsentForm"));
}

TEST_F(AdsSceneTest, AnUpdateErrorOrARefusalStillStartsTheAdverts) {
  values.ads.consentSdk.updateError = true;
  Start();
  Advance(1);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "❌ Error actualizando consentimiento: "));
  EXPECT_EQ(net().initializeCalls(), 1);

  // A new launch with a new network object, so the single initialisation expected below belongs to
  // the refusal alone.
  Relaunch();
  values.ads.consentSdk.updateError = false;
  values.ads.consentSdk.geography = "EEA";
  Start();
  Advance(1);
  ASSERT_TRUE(Visible("SdkOverlay/ConsentForm"));
  Press("SdkOverlay/ConsentForm/Window/DoNotConsent");
  Advance(1);
  EXPECT_TRUE(log().Contains(LogLevel::Info, "⚠️ Usuario NO aceptó → anuncios NO personalizados"));
  EXPECT_EQ(net().initializeCalls(), 1);
  // A refusal changes the kind of adverts, not whether they come.
  EXPECT_TRUE(NetworkBanner());
}

TEST_F(AdsSceneTest, TheConsentFormWaitsForTheFirstLaunchWarning) {
  values.ads.consentSdk.geography = "EEA";
  // Built and woken by hand, so that the case begins with the warning panel still open.
  refs = scene::BuildQuizScene(scene(), values);
  Awaken();
  Frames(1);
  ASSERT_TRUE(Visible("Canvas/WarningPanel"));
  // The consent answer takes 0.1 s, so after 3 s the form is held back by the panel, not by the
  // exchange.
  Advance(3);
  EXPECT_FALSE(Visible("SdkOverlay/ConsentForm"));  // one question at a time
  Press("Canvas/WarningPanel/Window/Yes");
  Frames(3);
  EXPECT_TRUE(Visible("SdkOverlay/ConsentForm"));
  EXPECT_FALSE(Visible("Canvas/WarningPanel"));
  Press("SdkOverlay/ConsentForm/Window/Consent");
  Frames(3);
  EXPECT_FALSE(Visible("SdkOverlay/ConsentForm"));
  EXPECT_TRUE(Visible("Canvas/StartPanel"));
}

// A launch on which the review dialog is due too: the consent form and the
// dialog take turns, never both on screen.
TEST_F(AdsSceneTest, TheConsentFormAndTheReviewDialogTakeTurns) {
  values.ads.consentSdk.geography = "EEA";
  values.ads.forceDebugForm = true;
  values.review.sesionInicial = 1;
  Start(false);  // both come on the start screen
  bool sawForm = false, sawDialog = false;
  // Ten seconds, looked at frame by frame, because even a single frame with both windows up counts
  // as a failure.
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    const bool form = Visible("SdkOverlay/ConsentForm"), dialog = Visible("SdkOverlay/ReviewDialog");
    ASSERT_FALSE(form && dialog) << "frame " << i;
    // Remembered over the whole run: if neither window ever came, the check above would hold and
    // prove nothing.
    sawForm |= form;
    sawDialog |= dialog;
    // Each answered a second after it shows.
    if (form && i % 60 == 59) Press("SdkOverlay/ConsentForm/Window/Consent");
    // Only frames 59, 119, 179 and so on press a button. A window can thus stay up for as long as
    // a second, which gives the other one time to appear over it if nothing held it back.
    if (dialog && i % 60 == 59) Press("SdkOverlay/ReviewDialog/Window/NotNow");
  }
  EXPECT_TRUE(sawForm);
  EXPECT_TRUE(sawDialog);
  // Taking turns with the dialog must not start a second exchange, which would initialise the
  // adverts again.
  EXPECT_EQ(net().initializeCalls(), 1);
}
