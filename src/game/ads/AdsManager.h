#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/ads/AdInterfaces.h"
#include "sdk/ads/MobileAds.h"

namespace engine {
class GameObject;
}

namespace game {

class OfflineAdController;
class Privacy;

// The one component that talks to the mobile ads SDK: watches the network,
// starts the consent exchange, keeps an interstitial and a rewarded
// interstitial loaded, runs the banner cycle, and hands every advert it
// cannot show to the house adverts. The rewarded outcome reaches the lives
// popup through Player::rewardedAdsOn / rewardedAdsOK, judged only once the
// advert has closed (frames keep running under it on the desktop).
class AdsManager : public engine::Component, public IInterstitialAds, public IRewardedAds {
 public:
  // ID ADS ADMOB
  std::string _adUnitId_BannerAd;
  std::string _adUnitId_InterstitialAd;
  std::string _adUnitId_RewardedInterstitialAd;
  // ID Test ADS
  std::string _adUnitIdTest_BannerAd;
  std::string _adUnitIdTest_InsterstitialdAd;
  std::string _adUnitIdTest_RewardedInterstitialAd;
  // Test ADS
  bool test_InsterstitialdAd = false;
  bool test_BannerAd = false;
  bool test_RewardedAd = false;

  std::string msgError;  // the last failed rewarded load; nothing displays it

  // Offline ADS
  engine::GameObject* offlineAdsObj = nullptr;

  // Banner Cycle Durations (seconds)
  float admobBannerDuration = 0;
  float promoBannerDuration = 0;

  // The mobile ads SDK (a platform service the scene provides).
  sdk::ads::IMobileAds* mobileAds = nullptr;

  // Longest wait between two rewarded loads that keep failing.
  static constexpr float kMaxRewardedRetrySeconds = 60;
  // One load in flight per kind; one that has not answered in this long is
  // taken as lost, and a new one may start.
  static constexpr double kLoadLostSeconds = 60;
  // Networks may tell the earned reward shortly after the close: the
  // outcome waits for it this long.
  static constexpr float kRewardGraceSeconds = 1;
  // Shortest banner phase: an unset duration (0) ran the cycle every frame.
  static constexpr float kMinBannerSeconds = 1;

  void Start() override;
  void OnDestroy() override;

  void InitializeAds();
  void ShowInterstitialAd() override;
  void ShowRewardedInterstitialAd() override;
  void LoadInterstitialAd();
  void LoadRewardedInterstitialAd();
  void RequestBanner();
  void HideBanner();
  void InitializeOfflineOnly();
  void HideOfflineBanner();

  // Read-only views for tests.
  bool bannerLoaded() const { return _bannerLoaded; }
  bool hadInternet() const { return _hadInternet; }
  bool hasBanner() const { return _bannerView != nullptr; }
  bool bannerCycleRunning() const { return _bannerCycle.IsRunning(); }
  float rewardedRetrySeconds() const { return m_rewardedRetry; }
  bool rewardedLoading() const { return m_rewardedLoad.inFlight; }
  bool interstitialLoading() const { return m_interstitialLoad.inFlight; }

 private:
  engine::Routine MonitorNetwork();
  engine::Routine BannerCycle();
  engine::Routine CheckBannerTimeout(float waitTime);
  engine::Routine RetryRewardedLoad(float delay);
  engine::Routine RewardGrace();
  // The outcome of the rewarded advert on screen, for the lives popup.
  void TellRewardedOutcome();
  void OnInitializationComplete();
  void StartBannerCycle();
  void StopBannerCycle();
  void InterstitialAdEventHandlers(const sdk::ads::InterstitialAdPtr& ad);
  void InterstitialAdReloadHandler(const sdk::ads::InterstitialAdPtr& ad);
  void RewardedAdEventHandlers(const sdk::ads::RewardedInterstitialAdPtr& ad);
  void RewardedAdReloadHandler(const sdk::ads::RewardedInterstitialAdPtr& ad);
  void ListenToAdEvents();
  void HandleUserEarnedReward(const sdk::ads::Reward& reward);
  void ShowOfflineBanner();
  static bool Reachable();

  sdk::ads::InterstitialAdPtr _interstitialAd;
  sdk::ads::BannerViewPtr _bannerView;
  sdk::ads::RewardedInterstitialAdPtr _rewardedInterstitialAd;
  bool _bannerLoaded = false;
  bool _hadInternet = false;
  OfflineAdController* _offline = nullptr;
  engine::RoutineHandle _bannerCycle;
  Privacy* _privacy = nullptr;

  // What the SDK's handlers check before they run on the main thread.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
  float m_rewardedRetry = 1;  // the next wait after a failed rewarded load
  engine::RoutineHandle m_rewardedRetryRoutine;

  // A load of one kind: answers of an older generation are dropped.
  struct Loading {
    int generation = 0;
    bool inFlight = false;
    double since = 0;
  };
  // False when a load of that kind is already on its way (it serves this
  // request too); otherwise marks a new one in flight.
  static bool BeginLoad(Loading& load, const char* kind);
  Loading m_interstitialLoad;
  Loading m_rewardedLoad;
  // A shown rewarded advert whose outcome is not told yet.
  bool m_rewardedShowing = false;
};

}  // namespace game
