#pragma once
// The ad manager and the consent exchange through the real scene, on the
// manual clock, with the desktop test network set up per case. The SDKs'
// threads are real: every answer crosses to the main thread.
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/state/Player.h"
#include "scene/QuizSceneFixture.h"
#include "sdk/DesktopSdks.h"
#include "sdk/ads/TestAdNetwork.h"

class AdsSceneTest : public QuizSceneTest {
 protected:
  void SetUp() override {
    QuizSceneTest::SetUp();
    WriteBank(40);
    // A promo video already downloaded: the house adverts show at once.
    WriteDataFile("promo-ES.mp4", "not really a video");
    auto& a = values.ads;
    a.admobBannerDuration = 20;
    a.promoBannerDuration = 10;
    a.testAdNetwork = {};
    a.testAdNetwork.banner.latency = a.testAdNetwork.interstitial.latency = a.testAdNetwork.rewarded.latency = 0.5;
    a.testAdNetwork.initLatency = 0.2;
    a.testAdNetwork.closeDelay = 2;
    a.testAdNetwork.rewardSeconds = 4;
    a.consentSdk.geography = "other";
    a.consentSdk.latency = 0.1;
  }

  game::AdsManager& ads() { return *refs.adsManager; }
  sdk::ads::TestAdNetwork& net() { return *refs.sdks->ads(); }
  std::vector<sdk::ads::TestAdNetwork::Request> Requests(const std::string& kind) {
    std::vector<sdk::ads::TestAdNetwork::Request> out;
    for (auto& r : net().requests())
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  bool NetworkBanner() { return Visible("SdkOverlay/Banner"); }
  bool HouseBanner() { return Visible("Canvas/HouseBanner"); }
  // Finished questions until the lives run out, the Out Of Lives offer up.
  void LoseAllLives() {
    for (int i = 0; i < 3; ++i) {
      CloseInterstitial();
      FinishFailed();
    }
    CloseInterstitial();
    ASSERT_TRUE(Visible("Canvas/LivesPopup"));
  }
  void CloseInterstitial() {
    if (!Visible("SdkOverlay/Interstitial")) return;
    Advance(values.ads.testAdNetwork.closeDelay + 0.1f);
    Press("SdkOverlay/Interstitial/Close");
    Frames(2);
  }
};
