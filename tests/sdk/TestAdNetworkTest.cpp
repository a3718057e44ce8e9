/*
 * Runs the test advert network on the fixture's manual clock and checks what it answers, when, and
 * from which thread. The show tests share one path: build with a config, load an advert, advance
 * past its latency, attach handlers, show it and compare the recorded events. Callbacks arrive off
 * the main thread, so they post whatever they keep to the main thread queue, and a test must
 * advance time or run frames before reading it. The fixture's raisedOnMain flag staying false
 * shows that no recorded callback ran on the main thread.
 */
#include <stdexcept>

#include "SdkFixture.h"

using namespace sdk::ads;

namespace {
// Gives every delay a fixed, known length, so a test can step to just before and just after it:
// 0.5 seconds to initialise, 1.5 to load any kind, 3 until an interstitial can be closed and 5
// until a reward is earned.
TestAdConfig Quick() {
  TestAdConfig c;
  c.interstitial.latency = c.rewarded.latency = c.banner.latency = 1.5;
  c.initLatency = 0.5;
  c.closeDelay = 3;
  c.rewardSeconds = 5;
  return c;
}
}  // namespace

TEST_F(SdkTest, InitialiseAndLoadAnswerAfterTheirLatencyFromTheNetworksThread) {
  Build(Quick());
  sdks->ads()->Initialize([this] { Record("init"); });
  InterstitialAdPtr ad;
  sdks->ads()->LoadInterstitialAd("unit-i", AdRequest{}, [this, &ad](InterstitialAdPtr a, LoadAdErrorPtr e) {
    Record(e ? "error" : "loaded");
    // The advert is captured by value, which keeps it alive until the main thread runs this; the
    // test's own pointer is written only there.
    engine::MainThreadQueue::Post([&ad, a] { ad = a; });
  });
  // The steps add up to 0.4, 0.6, 1.4 and 1.6 seconds, either side of the 0.5 and 1.5 latencies. A
  // load that waited for initialising to end would answer at 2.0, so being loaded by 1.6 shows
  // that both delays run from the request.
  Advance(0.4f);
  EXPECT_TRUE(events.empty());
  Advance(0.2f);
  EXPECT_EQ(events, std::vector<std::string>{"init"});
  Advance(0.8f);
  EXPECT_FALSE(Saw("loaded"));
  Advance(0.2f);
  ASSERT_TRUE(Saw("loaded"));
  ASSERT_NE(ad, nullptr);
  EXPECT_TRUE(ad->CanShowAd());
  EXPECT_NE(ad->GetResponseInfo().find("unit-i"), std::string::npos);
  EXPECT_FALSE(raisedOnMain);
}

TEST_F(SdkTest, LoadFailuresCarryTheirKindInTheirText) {
  struct Case {
    const char* settings;
    bool network;
    const char* unit;
    int code;
    const char* text;
  } cases[] = {
      {"fill=0", true, "unit", 3, "No fill"},
      {"error=1", true, "unit", 2, "Network error"},
      {"", false, "unit", 2, "Network error"},
      {"", true, "", 1, "Invalid request"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // The loop runs inside one test body, so it renews the fixture by hand to give each case a
    // fresh scene, clock and event list.
    TearDown();
    SetUp();
    TestAdConfig cfg;
    std::string why;
    ASSERT_TRUE(cfg.Apply(c.settings, why)) << why;
    // Set after SetUp and before Build, so that the network is already up or down when the SDKs
    // are built.
    services.networkUp = c.network;
    Build(cfg);
    LoadAdErrorPtr error;
    bool answered = false;
    sdks->ads()->LoadRewardedInterstitialAd(c.unit, AdRequest{{"quiz"}},
                                            [&](RewardedInterstitialAdPtr ad, LoadAdErrorPtr e) {
                                              engine::MainThreadQueue::Post([&, ad, e] {
                                                answered = true;
                                                error = e;
                                                EXPECT_EQ(ad, nullptr);
                                              });
                                            });
    // These cases leave the latency at its default, and one second is long enough for it.
    Advance(1.0f);
    ASSERT_TRUE(answered);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetCode(), c.code);
    EXPECT_NE(error->ToString().find(c.text), std::string::npos) << error->ToString();
    EXPECT_EQ(ErrorText(nullptr), "");
  }
}

TEST_F(SdkTest, InterstitialShowsMarkedAndClosesOnlyAfterItsDelay) {
  Build(Quick());
  InterstitialAdPtr ad;
  sdks->ads()->LoadInterstitialAd("unit-i", AdRequest{}, [&](InterstitialAdPtr a, LoadAdErrorPtr) {
    engine::MainThreadQueue::Post([&, a] { ad = a; });
  });
  Advance(1.6f);
  ASSERT_NE(ad, nullptr);
  // The handlers go on before Show, since opened and impression are raised by the showing itself
  // and would otherwise be missed.
  ad->OnAdFullScreenContentOpened += Note("opened");
  ad->OnAdImpressionRecorded += Note("impression");
  ad->OnAdClicked += Note("clicked");
  ad->OnAdFullScreenContentClosed += Note("closed");
  ad->Show();
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression"}));
  EXPECT_TRUE(Visible("SdkOverlay/Interstitial"));
  EXPECT_EQ(scene().Find("SdkOverlay/Interstitial/TestAdBadge/Label")->GetComponent<engine::Text>()->text, "Test ad");
  // An advert can be shown once: it stops being ready as soon as it is on screen.
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_FALSE(Visible("SdkOverlay/Interstitial/Close"));
  Press("SdkOverlay/Interstitial/Card/LearnMore");
  // Just under the 3 second delay, the two frames above included; the next 0.3 seconds carry it
  // past. The click in between must neither close the advert nor bring the button forward.
  Advance(2.8f);
  EXPECT_FALSE(Visible("SdkOverlay/Interstitial/Close"));
  Advance(0.3f);
  ASSERT_TRUE(Visible("SdkOverlay/Interstitial/Close"));
  Press("SdkOverlay/Interstitial/Close");
  Frames(2);
  EXPECT_FALSE(Visible("SdkOverlay/Interstitial"));
  EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "clicked", "closed"}));
  EXPECT_FALSE(raisedOnMain);
}

TEST_F(SdkTest, RewardedEarnsAtTheEndOfItsCountdownAndNotWhenSkipped) {
  // Both endings go through the same steps and differ only in whether the countdown is allowed to
  // run out.
  for (bool watch : {true, false}) {
    SCOPED_TRACE(watch ? "watched" : "skipped");
    TearDown();
    SetUp();
    Build(Quick());
    RewardedInterstitialAdPtr ad;
    sdks->ads()->LoadRewardedInterstitialAd("unit-r", AdRequest{}, [&](RewardedInterstitialAdPtr a, LoadAdErrorPtr) {
      engine::MainThreadQueue::Post([&, a] { ad = a; });
    });
    Advance(1.6f);
    ASSERT_NE(ad, nullptr);
    AdValue paid;
    ad->OnAdPaid += [&](AdValue v) { engine::MainThreadQueue::Post([&, v] { paid = v; }); };
    ad->OnAdFullScreenContentOpened += Note("opened");
    ad->OnAdFullScreenContentClosed += Note("closed");
    ad->Show([this](Reward r) { Record("reward " + std::to_string(static_cast<int>(r.Amount)) + " " + r.Type); });
    ad.reset();  // the game may let go of an advert it has shown; the show goes on
    Frames(2);
    EXPECT_GT(paid.Value, 0);
    EXPECT_EQ(paid.CurrencyCode, "USD");
    EXPECT_NE(TextAt("SdkOverlay/Rewarded/Card/Status").find("Reward in"), std::string::npos);
    // 5.1 seconds outlasts the 5 second countdown. When skipped, Close is pressed after only two
    // frames, so unlike the interstitial this advert can be closed from the start, at the cost of
    // the reward.
    if (watch) Advance(5.1f);
    Press("SdkOverlay/Rewarded/Close");
    Frames(2);
    EXPECT_FALSE(Visible("SdkOverlay/Rewarded"));
    std::vector<std::string> expected{"opened"};
    // The reward is expected between opened and closed: it is earned when the countdown ends, not
    // on closing.
    if (watch) expected.push_back("reward 10 coins");
    expected.push_back("closed");
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(raisedOnMain);
  }
}

TEST_F(SdkTest, AnAdvertThatFailsToOpenSaysSoAndShowsNothing) {
  TestAdConfig cfg = Quick();
  // The load still succeeds with this setting; the failure comes only at Show, through the failed
  // handler.
  cfg.interstitial.openFailure = 1;
  Build(cfg);
  InterstitialAdPtr ad;
  sdks->ads()->LoadInterstitialAd("unit-i", AdRequest{}, [&](InterstitialAdPtr a, LoadAdErrorPtr) {
    engine::MainThreadQueue::Post([&, a] { ad = a; });
  });
  Advance(1.6f);
  ASSERT_NE(ad, nullptr);
  std::string text;
  ad->OnAdFullScreenContentFailed +=
      [&](AdErrorPtr e) { engine::MainThreadQueue::Post([&, e] { text = e->ToString(); }); };
  ad->Show();
  Frames(2);
  EXPECT_NE(text.find("Failed to open"), std::string::npos);
  EXPECT_FALSE(Visible("SdkOverlay/Interstitial"));
}

TEST_F(SdkTest, BannerShowsAtTheBottomWhenLoadedAndGoesWithDestroy) {
  Build(Quick());
  auto size = sdks->ads()->CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(IMobileAds::FullWidth);
  EXPECT_EQ(size.Width, 1080);
  BannerViewPtr banner = sdks->ads()->CreateBannerView("unit-b", size, AdPosition::Bottom);
  banner->OnBannerAdLoaded += Note("loaded");
  banner->LoadAd(AdRequest{});
  // 1.4 seconds is short of the 1.5 second latency and the next step passes it. Nothing calls a
  // show method: the banner appears by itself once loaded.
  Advance(1.4f);
  EXPECT_FALSE(Visible("SdkOverlay/Banner"));
  Advance(0.2f);
  EXPECT_TRUE(Saw("loaded"));
  EXPECT_TRUE(Visible("SdkOverlay/Banner"));
  EXPECT_LT(scene().Find("SdkOverlay/Banner")->rect().WorldBounds().y, 1.0f);
  banner->Destroy();
  // No frame runs in between, so Destroy has to take the banner down at once.
  EXPECT_FALSE(Visible("SdkOverlay/Banner"));
  EXPECT_THROW(banner->LoadAd(AdRequest{}), std::exception);

  // Destroyed before its answer: never shown, never heard of.
  events.clear();
  BannerViewPtr second = sdks->ads()->CreateBannerView("unit-b", size, AdPosition::Bottom);
  second->OnBannerAdLoaded += Note("loaded");
  second->LoadAd(AdRequest{});
  // Destroyed at 0.5 seconds with the answer due at 1.5; the wait then runs on to 2.5, so a late
  // answer would have been recorded.
  Advance(0.5f);
  second->Destroy();
  Advance(2.0f);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(Visible("SdkOverlay/Banner"));
  EXPECT_FALSE(raisedOnMain);
}

TEST_F(SdkTest, ADayOfBannerRequestsKeepsTheLatestAndCountsThemAll) {
  Build(Quick());
  auto size = sdks->ads()->CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(IMobileAds::FullWidth);
  BannerViewPtr banner = sdks->ads()->CreateBannerView("unit-b", size, AdPosition::Bottom);
  // A banner every few seconds for hours.
  for (int i = 0; i < 3000; ++i) {
    // Loads go out 0.1 seconds apart against a latency of 1.5, so new requests are made while
    // earlier ones are still unanswered, and each still counts.
    banner->LoadAd(AdRequest{});
    Advance(0.1f);
  }
  // A load may be asked for without a callback, and it is counted all the same.
  sdks->ads()->LoadInterstitialAd("unit-i", AdRequest{}, nullptr);
  const auto seen = sdks->ads()->requests();
  EXPECT_EQ(seen.size(), TestAdNetwork::kKeptRequests);
  EXPECT_EQ(sdks->ads()->requestCount("banner"), 3000u);
  EXPECT_EQ(sdks->ads()->requestCount("interstitial"), 1u);
  EXPECT_EQ(sdks->ads()->requestCount("rewarded"), 0u);
  EXPECT_EQ(seen.back().kind, "interstitial");
  EXPECT_EQ(seen.front().kind, "banner");
  // The 3000 loads span 300 seconds. A first kept entry later than 250 means only about the last
  // 500 or fewer remain, while the counts per kind still cover them all.
  EXPECT_GT(seen.front().time, 250.0) << "the oldest go first";
  banner->Destroy();
}

TEST(TestAdConfigTest, SettingsListReadsKindsAndRejectsNonsense) {
  TestAdConfig c;
  std::string why;
  // A bare key sets every kind and a prefixed one only its own, so fill=0.8 reaches the banner
  // while the later rewarded.fill=0 replaces it for rewarded alone.
  EXPECT_TRUE(c.Apply("fill=0.8,latency=1.5,rewarded.fill=0,close=2,reward=12", why)) << why;
  EXPECT_DOUBLE_EQ(c.banner.fill, 0.8);
  EXPECT_DOUBLE_EQ(c.interstitial.latency, 1.5);
  EXPECT_DOUBLE_EQ(c.rewarded.fill, 0);
  EXPECT_DOUBLE_EQ(c.closeDelay, 2);
  EXPECT_DOUBLE_EQ(c.rewardSeconds, 12);
  // In turn: a value above the range, an unknown key, a key with no value, a negative time, a kind
  // prefix on close, which is accepted only bare, and text where a number belongs.
  for (const char* bad : {"fill=2", "colour=1", "fill", "latency=-1", "banner.close=1", "fill=abc"}) {
    TestAdConfig d;
    EXPECT_FALSE(d.Apply(bad, why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}
