#include "scene/AdValues.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace scene {

namespace {

void Warn(const std::string& group, const std::string& key, const char* kind) {
  engine::Log::Warning("SceneSettings: '" + group + "." + key + "' is not " + kind + "; default kept.");
}

template <class T>
void Read(const nlohmann::json& group, const std::string& name, const char* key, T& out) {
  auto it = group.find(key);
  if (it == group.end()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) return void(out = it->get<bool>());
    Warn(name, key, "true or false");
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) return void(out = it->get<std::string>());
    Warn(name, key, "a text");
  } else {
    if (it->is_number()) return void(out = it->get<T>());
    Warn(name, key, "a number");
  }
}

const nlohmann::json* Group(const nlohmann::json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end()) return nullptr;
  if (it->is_object()) return &*it;
  engine::Log::Warning(std::string("SceneSettings: '") + name + "' is not an object; defaults kept.");
  return nullptr;
}

}  // namespace

void ReadAdValues(const nlohmann::json& j, AdValues& v) {
  if (const auto* g = Group(j, "adsManager")) {
    const std::string n = "adsManager";
    Read(*g, n, "_adUnitId_BannerAd", v.adUnitIdBanner);
    Read(*g, n, "_adUnitId_InterstitialAd", v.adUnitIdInterstitial);
    Read(*g, n, "_adUnitId_RewardedInterstitialAd", v.adUnitIdRewardedInterstitial);
    Read(*g, n, "_adUnitIdTest_BannerAd", v.adUnitIdTestBanner);
    Read(*g, n, "_adUnitIdTest_InsterstitialdAd", v.adUnitIdTestInterstitial);
    Read(*g, n, "_adUnitIdTest_RewardedInterstitialAd", v.adUnitIdTestRewardedInterstitial);
    Read(*g, n, "test_InsterstitialdAd", v.testInterstitial);
    Read(*g, n, "test_BannerAd", v.testBanner);
    Read(*g, n, "test_RewardedAd", v.testRewarded);
    Read(*g, n, "admobBannerDuration", v.admobBannerDuration);
    Read(*g, n, "promoBannerDuration", v.promoBannerDuration);
  }
  if (const auto* g = Group(j, "privacy")) {
    Read(*g, "privacy", "forceDebugForm", v.forceDebugForm);
    Read(*g, "privacy", "testDeviceId", v.testDeviceId);
  }
  if (const auto* g = Group(j, "testAdNetwork")) {
    for (auto it = g->begin(); it != g->end(); ++it) {
      std::string why;
      if (!it->is_number() || !v.testAdNetwork.Set(it.key(), it->get<double>(), why))
        engine::Log::Warning("SceneSettings: testAdNetwork." + it.key() + ": " +
                             (why.empty() ? std::string("not a number") : why) + "; default kept.");
    }
  }
  if (const auto* g = Group(j, "consentSdk")) {
    const std::string n = "consentSdk";
    Read(*g, n, "geography", v.consentSdk.geography);
    Read(*g, n, "latency", v.consentSdk.latency);
    Read(*g, n, "updateError", v.consentSdk.updateError);
    Read(*g, n, "formError", v.consentSdk.formError);
  }
}

}  // namespace scene
