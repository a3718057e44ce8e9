#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "sdk/ads/TestAdConfig.h"
#include "sdk/consent/DesktopConsent.h"

namespace scene {

// The scene values of the ad manager, the consent component and the
// desktop's two stand-in SDKs ("adsManager", "privacy", "testAdNetwork" and
// "consentSdk" in SceneSettings.json).
struct AdValues {
  // ID ADS ADMOB (production unit ids)
  std::string adUnitIdBanner = "quiz-prod-banner-01";
  std::string adUnitIdInterstitial = "quiz-prod-interstitial-01";
  std::string adUnitIdRewardedInterstitial = "quiz-prod-rewarded-01";
  // ID Test ADS
  std::string adUnitIdTestBanner = "quiz-test-banner";
  std::string adUnitIdTestInterstitial = "quiz-test-interstitial";
  std::string adUnitIdTestRewardedInterstitial = "quiz-test-rewarded";
  // Test ADS: which kinds use the test ids
  bool testInterstitial = true;
  bool testBanner = true;
  bool testRewarded = true;
  // Banner Cycle Durations (seconds)
  float admobBannerDuration = 20;
  float promoBannerDuration = 10;
  // Consent debug
  bool forceDebugForm = false;
  std::string testDeviceId;
  // The desktop SDKs
  sdk::ads::TestAdConfig testAdNetwork;
  sdk::consent::DesktopConsentConfig consentSdk;
};

// Reads the four objects over the defaults; a value of the wrong kind logs
// a warning and keeps its default.
void ReadAdValues(const nlohmann::json& settings, AdValues& out);

}  // namespace scene
