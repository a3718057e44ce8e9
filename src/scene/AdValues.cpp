/*
 * Fills an AdValues from the parsed scene settings, one group of the JSON at a time. A group that
 * SettingsGroup does not return is skipped, and its fields stay as the caller passed them. Three
 * groups read fixed keys into fields, while the test network's group passes each key it finds to
 * the config's own Set. The groups write to separate fields, so their order does not matter.
 */
#include "scene/AdValues.h"

#include <nlohmann/json.hpp>

#include "scene/SettingsGroup.h"

namespace scene {

void ReadAdValues(const nlohmann::json& j, AdValues& v) {
  if (const auto* g = SettingsGroup(j, "adsManager")) {
    const std::string n = "adsManager";
    ReadSetting(*g, n, "_adUnitId_BannerAd", v.adUnitIdBanner);
    ReadSetting(*g, n, "_adUnitId_InterstitialAd", v.adUnitIdInterstitial);
    ReadSetting(*g, n, "_adUnitId_RewardedInterstitialAd", v.adUnitIdRewardedInterstitial);
    ReadSetting(*g, n, "_adUnitIdTest_BannerAd", v.adUnitIdTestBanner);
    // The key's spelling is part of the settings format: correcting it here alone would stop
    // existing files from matching.
    ReadSetting(*g, n, "_adUnitIdTest_InsterstitialdAd", v.adUnitIdTestInterstitial);
    ReadSetting(*g, n, "_adUnitIdTest_RewardedInterstitialAd", v.adUnitIdTestRewardedInterstitial);
    ReadSetting(*g, n, "test_InsterstitialdAd", v.testInterstitial);
    ReadSetting(*g, n, "test_BannerAd", v.testBanner);
    ReadSetting(*g, n, "test_RewardedAd", v.testRewarded);
    ReadSetting(*g, n, "admobBannerDuration", v.admobBannerDuration);
    ReadSetting(*g, n, "promoBannerDuration", v.promoBannerDuration);
  }
  if (const auto* g = SettingsGroup(j, "privacy")) {
    ReadSetting(*g, "privacy", "forceDebugForm", v.forceDebugForm);
    ReadSetting(*g, "privacy", "testDeviceId", v.testDeviceId);
  }
  if (const auto* g = SettingsGroup(j, "testAdNetwork")) {
    for (auto it = g->begin(); it != g->end(); ++it) {
      std::string why;
      // Set runs only for numbers, so `why` is still empty for a value of another type and the
      // warning falls back to "not a number". One refused key does not stop the rest.
      if (!it->is_number() || !v.testAdNetwork.Set(it.key(), it->get<double>(), why))
        engine::Log::Warning("SceneSettings: testAdNetwork." + it.key() + ": " +
                             (why.empty() ? std::string("not a number") : why) + "; default kept.");
    }
  }
  if (const auto* g = SettingsGroup(j, "consentSdk")) {
    const std::string n = "consentSdk";
    ReadSetting(*g, n, "geography", v.consentSdk.geography);
    ReadSetting(*g, n, "latency", v.consentSdk.latency);
    ReadSetting(*g, n, "updateError", v.consentSdk.updateError);
    ReadSetting(*g, n, "formError", v.consentSdk.formError);
  }
}

}  // namespace scene
