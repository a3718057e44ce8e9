/*
 * Runs the adverts of the mobile SDK and falls back on the house adverts wherever one cannot be
 * shown. A routine polls the network; its changes start or stop the banner cycle, and the
 * completion of InitializeAds loads both full-screen kinds and starts that cycle. SDK answers pass
 * through OnMainThread with the m_alive token, and each full-screen load carries a generation
 * number that decides whether its answer still counts. A rewarded advert reports through two
 * Player flags, with rewardedAdsOK settled before rewardedAdsOn is raised.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "game/Ui.h"
#include "game/ads/OfflineAdController.h"
#include "game/ads/OnMainThread.h"
#include "game/ads/Privacy.h"
#include "game/state/Player.h"

namespace game {

using engine::Log;
using sdk::ads::AdErrorPtr;
using sdk::ads::AdValue;
using sdk::ads::ErrorText;
using sdk::ads::LoadAdErrorPtr;

namespace {

// The one sample keyword every rewarded request carries.
constexpr const char* kRewardedKeyword = "trivia";

// Stream formatting keeps log lines short: 1.0 prints as "1", where std::to_string would give
// "1.000000".
std::string Number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

bool AdsManager::Reachable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// Does nothing while no controller has been found, so a scene without house adverts runs on; the
// full-screen fallbacks throw in that case instead.
void AdsManager::ShowOfflineBanner() {
  if (_offline) _offline->ShowBannerOffline();
}

void AdsManager::Start() {
  // The pairs hold pointers so that the correction lands in the fields themselves, which
  // BannerCycle reads again on every pass. A duration left at 0 becomes 1.
  for (auto [value, name] : {std::pair{&admobBannerDuration, "admobBannerDuration"},
                             std::pair{&promoBannerDuration, "promoBannerDuration"}}) {
    if (*value >= kMinBannerSeconds) continue;
    Log::Warning(std::string(name) + " is " + Number(*value) + " s; banners change every " + Number(kMinBannerSeconds) +
                 " s at the most.");
    *value = kMinBannerSeconds;
  }
  // Looked up before the monitor starts, because that routine requests consent through this
  // pointer.
  _privacy = scene().FindFirst<Privacy>();
  StartRoutine(MonitorNetwork());
}

void AdsManager::OnDestroy() {
  StopBannerCycle();
  // Adverts may still answer after this component is gone; giving up the token is what tells their
  // handlers not to run. The banner goes first, while the component is still whole.
  m_alive.reset();
}

// Polls every 5 seconds and acts only when the state differs from the previous pass. The state is
// recorded before the loop, so the first pass sees no change: a start with a network only requests
// consent, and InitializeAds is called from here only on a recovery. A network lost and regained
// between two polls goes unnoticed.
engine::Routine AdsManager::MonitorNetwork() {
  _hadInternet = Reachable();
  Show(offlineAdsObj, true);
  _offline = scene().FindFirst<OfflineAdController>();
  if (_hadInternet) {
    if (_privacy) _privacy->RequestConsentInfo();
  } else {
    ShowOfflineBanner();
  }
  while (true) {
    const bool reachable = Reachable();
    if (reachable && !_hadInternet) {
      Log::Info("🌐 Conexión recuperada.");
      if (_privacy) _privacy->RequestConsentInfo();
      // The old cycle and its banner go before the SDK is initialised again;
      // OnInitializationComplete starts a new cycle.
      StopBannerCycle();
      InitializeAds();
      if (_offline) {
        _offline->TryReloadRemoteBanners();
        _offline->TryReloadRemoteVideo();
      }
    } else if (!reachable && _hadInternet) {
      Log::Info("🔌 Conexión perdida.");
      // Stopped first, or the cycle would go on switching banners; the house banner then stays
      // until the network returns.
      StopBannerCycle();
      ShowOfflineBanner();
    }
    _hadInternet = reachable;
    co_await engine::WaitForSeconds{5};
  }
}

// Can run more than once in a session, on each recovery for instance. The completion therefore
// goes through BeginLoad and StartBannerCycle, which keep loads and cycles from piling up.
void AdsManager::InitializeAds() {
  Player::rewardedAdsLoad = false;
  Show(offlineAdsObj, true);
  _offline = scene().FindFirst<OfflineAdController>();
  if (mobileAds) mobileAds->Initialize(OnMainThread<>(m_alive, [this] { OnInitializationComplete(); }));
  // The test identifier overwrites the live one in place, so clearing the flag later in the same
  // run does not bring the live one back.
  if (test_RewardedAd) _adUnitId_RewardedInterstitialAd = _adUnitIdTest_RewardedInterstitialAd;
  if (test_BannerAd) _adUnitId_BannerAd = _adUnitIdTest_BannerAd;
  if (test_InsterstitialdAd) _adUnitId_InterstitialAd = _adUnitIdTest_InsterstitialdAd;
}

void AdsManager::OnInitializationComplete() {
  // Each load has its own try block: a throw from the first, such as a missing SDK, must keep back
  // neither the second load nor the banner.
  try {
    LoadInterstitialAd();
  } catch (...) {
  }
  try {
    LoadRewardedInterstitialAd();
  } catch (...) {
  }
  if (Reachable()) {
    StartBannerCycle();
  } else {
    Log::Info("📴 Sin internet al inicializar. Solo banner offline.");
    ShowOfflineBanner();
  }
}

// ---- Interstitial ----

bool AdsManager::BeginLoad(Loading& load, const char* kind) {
  // With a load begun at 100 s, a call at 130 s is refused. One at 160 s is let through, since 60
  // is no longer below kLoadLostSeconds, and it raises the generation, so that a late answer to
  // the first load is recognised and dropped.
  const double now = engine::Time::timeAsDouble();
  if (load.inFlight && now - load.since < kLoadLostSeconds) {
    Log::Info(std::string("The ") + kind + " ad is already loading.");
    return false;
  }
  if (load.inFlight) Log::Warning(std::string("The ") + kind + " ad load never answered; loading again.");
  load.inFlight = true;
  load.since = now;
  ++load.generation;
  return true;
}

// Replaces the held interstitial with a new one. Unlike the rewarded load, a failed answer
// schedules no retry: the next attempt comes with the next call, for example from InitializeAds
// after a network recovery.
void AdsManager::LoadInterstitialAd() {
  if (!mobileAds) throw std::runtime_error("no ads SDK");
  // Asked for again while one is on its way (a recovery, then the consent
  // answer): that one serves both.
  if (!BeginLoad(m_interstitialLoad, "interstitial")) return;
  if (_interstitialAd) _interstitialAd->Destroy();
  Log::Info("Loading the interstitial ad.");
  // Copied now, because the handler must compare the number of its own load with whatever the
  // counter has become by then.
  const int generation = m_interstitialLoad.generation;
  mobileAds->LoadInterstitialAd(
      _adUnitId_InterstitialAd, sdk::ads::AdRequest{},
      OnMainThread<sdk::ads::InterstitialAdPtr, LoadAdErrorPtr>(
          m_alive, [this, generation](sdk::ads::InterstitialAdPtr ad, LoadAdErrorPtr error) {
            if (generation != m_interstitialLoad.generation) {
              if (ad) ad->Destroy();  // a load taken as lost answered after all
              return;
            }
            // Cleared only after the generation check: a stale answer must not mark the newer load
            // as finished.
            m_interstitialLoad.inFlight = false;
            if (!ad || error) {
              Log::Error("interstitial ad failed to load an ad with error : " + ErrorText(error.get()));
              return;
            }
            Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo());
            // The pointer comparison keeps the advert that has just arrived from being destroyed
            // should it be the one already held.
            if (_interstitialAd && _interstitialAd != ad) _interstitialAd->Destroy();
            _interstitialAd = ad;
            InterstitialAdEventHandlers(ad);
            InterstitialAdReloadHandler(ad);
          }));
}

void AdsManager::InterstitialAdEventHandlers(const sdk::ads::InterstitialAdPtr& ad) {
  ad->OnAdImpressionRecorded += OnMainThread<>(m_alive, [] { Log::Info("Interstitial ad recorded an impression."); });
  ad->OnAdClicked += OnMainThread<>(m_alive, [] { Log::Info("Interstitial ad was clicked."); });
  ad->OnAdFullScreenContentOpened +=
      OnMainThread<>(m_alive, [] { Log::Info("Interstitial ad full screen content opened."); });
  ad->OnAdFullScreenContentClosed += OnMainThread<>(m_alive, [this] {
    Log::Info("Interstitial ad full screen content closed.");
    if (_interstitialAd) _interstitialAd->Destroy();
  });
  ad->OnAdFullScreenContentFailed += OnMainThread<AdErrorPtr>(m_alive, [this](AdErrorPtr error) {
    Log::Error("Interstitial ad failed to open full screen content with error : " + ErrorText(error.get()));
    if (_interstitialAd) _interstitialAd->Destroy();
  });
}

// Keeps the chain going: once a shown interstitial closes or fails to open, the next one is
// requested. ShowInterstitialAd itself requests nothing.
void AdsManager::InterstitialAdReloadHandler(const sdk::ads::InterstitialAdPtr& ad) {
  ad->OnAdFullScreenContentClosed += OnMainThread<>(m_alive, [this] {
    Log::Info("Interstitial Ad full screen content closed.");
    LoadInterstitialAd();
  });
  ad->OnAdFullScreenContentFailed += OnMainThread<AdErrorPtr>(m_alive, [this](AdErrorPtr error) {
    Log::Error("Interstitial ad failed to open full screen content with error : " + ErrorText(error.get()));
    LoadInterstitialAd();
  });
}

// Both a missing network and an advert that is not ready end at the house interstitial; only the
// second is logged as an error.
void AdsManager::ShowInterstitialAd() {
  if (Reachable()) {
    if (_interstitialAd && _interstitialAd->CanShowAd()) {
      Log::Info("Showing interstitial ad.");
      _interstitialAd->Show();
      return;
    }
    Log::Error("Interstitial ad is not ready yet.");
  }
  if (!_offline) throw std::runtime_error("no house advert controller in the scene");
  _offline->ShowInterstitialOffline();
}

// ---- Rewarded interstitial ----

void AdsManager::LoadRewardedInterstitialAd() {
  if (!mobileAds) throw std::runtime_error("no ads SDK");
  // One load in flight: it serves this request too, and no late failure of
  // a second one can clear the flag while a good advert is held.
  if (!BeginLoad(m_rewardedLoad, "rewarded interstitial")) return;
  Player::rewardedAdsLoad = false;
  // A load now replaces any retry still waiting: one load chain at a time.
  if (m_rewardedRetryRoutine.IsRunning()) StopRoutine(m_rewardedRetryRoutine);
  // The pointer is cleared along with the advert, so a show request that comes before the answer
  // takes the house path.
  if (_rewardedInterstitialAd) {
    _rewardedInterstitialAd->Destroy();
    _rewardedInterstitialAd = nullptr;
  }
  Log::Info("Loading the rewarded interstitial ad.");
  sdk::ads::AdRequest request;
  request.Keywords.push_back(kRewardedKeyword);
  const int generation = m_rewardedLoad.generation;
  mobileAds->LoadRewardedInterstitialAd(
      _adUnitId_RewardedInterstitialAd, request,
      OnMainThread<sdk::ads::RewardedInterstitialAdPtr, LoadAdErrorPtr>(
          m_alive, [this, generation](sdk::ads::RewardedInterstitialAdPtr ad, LoadAdErrorPtr error) {
            if (generation != m_rewardedLoad.generation) {
              if (ad) ad->Destroy();
              return;
            }
            m_rewardedLoad.inFlight = false;
            if (!ad || error) {
              Log::Error("rewarded interstitial ad failed to load an ad with error : " + ErrorText(error.get()));
              msgError = ErrorText(error.get());
              Player::rewardedAdsLoad = false;
              // Again after a wait that doubles with every failure: a network
              // that never fills must not be asked without pause.
              if (m_rewardedRetryRoutine.IsRunning()) StopRoutine(m_rewardedRetryRoutine);
              // The routine takes the present delay before it is doubled, so failures in a row
              // wait 1, 2, 4, 8, 16, 32 and then 60 seconds, as min(64, 60) caps the next step. A
              // successful load sets it back to 1.
              m_rewardedRetryRoutine = StartRoutine(RetryRewardedLoad(m_rewardedRetry));
              m_rewardedRetry = std::min(m_rewardedRetry * 2, kMaxRewardedRetrySeconds);
              return;
            }
            m_rewardedRetry = 1;
            Log::Info("Rewarded interstitial ad loaded with response : " + ad->GetResponseInfo());
            if (_rewardedInterstitialAd && _rewardedInterstitialAd != ad) _rewardedInterstitialAd->Destroy();
            _rewardedInterstitialAd = ad;
            RewardedAdEventHandlers(ad);
            RewardedAdReloadHandler(ad);
            Player::rewardedAdsLoad = true;
          }));
}

// Only a failed answer schedules another retry. If the request itself throws, the warning is
// logged and the chain ends until something else asks for a load.
engine::Routine AdsManager::RetryRewardedLoad(float delay) {
  co_await engine::WaitForSeconds{delay};
  try {
    LoadRewardedInterstitialAd();
  } catch (const std::exception& e) {
    Log::Warning(std::string("Rewarded interstitial ad could not be requested: ") + e.what());
  }
}

void AdsManager::RewardedAdEventHandlers(const sdk::ads::RewardedInterstitialAdPtr& ad) {
  ad->OnAdPaid += OnMainThread<AdValue>(m_alive, [](AdValue value) {
    Log::Info("Rewarded interstitial ad paid " + std::to_string(value.Value) + " " + value.CurrencyCode + ".");
  });
  ad->OnAdImpressionRecorded +=
      OnMainThread<>(m_alive, [] { Log::Info("Rewarded interstitial ad recorded an impression."); });
  ad->OnAdClicked += OnMainThread<>(m_alive, [] { Log::Info("Rewarded interstitial ad was clicked."); });
  // The outcome is raised when the advert closes, not when it opens: the
  // game's frames keep running under it, and the lives popup acts on the
  // first frame that sees the outcome.
  ad->OnAdFullScreenContentOpened +=
      OnMainThread<>(m_alive, [] { Log::Info("Rewarded interstitial ad full screen content opened."); });
  ad->OnAdFullScreenContentClosed += OnMainThread<>(m_alive, [this] {
    Log::Info("Rewarded interstitial ad full screen content closed.");
    // The earned reward may still be on its way.
    if (Player::rewardedAdsOK || !m_rewardedShowing)
      TellRewardedOutcome();
    else
      StartRoutine(RewardGrace());
  });
  ad->OnAdFullScreenContentFailed += OnMainThread<AdErrorPtr>(m_alive, [this](AdErrorPtr error) {
    Log::Error("Rewarded interstitial ad failed to open full screen content with error : " + ErrorText(error.get()));
    Player::rewardedAdsLoad = false;
    // Nothing was watched: the lives popup reports the failure.
    Player::rewardedAdsOK = false;
    TellRewardedOutcome();
    // The reload handler asks again on the same failure; BeginLoad turns the second request away
    // while the first is in flight.
    LoadRewardedInterstitialAd();
  });
}

// Closing requests nothing here, unlike for the interstitial, because ShowRewardedInterstitialAd
// already asks for the next load when it shows one.
void AdsManager::RewardedAdReloadHandler(const sdk::ads::RewardedInterstitialAdPtr& ad) {
  ad->OnAdFullScreenContentClosed +=
      OnMainThread<>(m_alive, [] { Log::Info("Rewarded interstitial ad full screen content closed."); });
  ad->OnAdFullScreenContentFailed += OnMainThread<AdErrorPtr>(m_alive, [this](AdErrorPtr error) {
    Log::Error("Rewarded interstitial ad failed to open full screen content with error : " + ErrorText(error.get()));
    LoadRewardedInterstitialAd();
  });
}

// Looks once a frame for the late reward. After a close at 20.0 s, a reward at 20.4 s ends the
// wait on the next frame with rewardedAdsOK true; without one, the outcome is told as unrewarded
// at about 21.0 s.
engine::Routine AdsManager::RewardGrace() {
  const double until = engine::Time::timeAsDouble() + kRewardGraceSeconds;
  while (!Player::rewardedAdsOK && engine::Time::timeAsDouble() < until) co_await engine::NextFrame{};
  TellRewardedOutcome();
}

void AdsManager::TellRewardedOutcome() {
  // From here on a reward is refused, so it cannot leak into the next advert. rewardedAdsOK must
  // have its final value before this call, since raising rewardedAdsOn makes the popup act.
  m_rewardedShowing = false;
  Player::rewardedAdsOn = true;
}

// Clears the previous outcome first, so that the popup cannot take it for this advert's. The
// network is not consulted, unlike for the interstitial: an advert already loaded is shown even
// when offline.
void AdsManager::ShowRewardedInterstitialAd() {
  Player::rewardedAdsOK = false;
  Player::rewardedAdsOn = false;
  if (_rewardedInterstitialAd && _rewardedInterstitialAd->CanShowAd()) {
    // Set before Show, because the reward and close handlers both judge by it.
    m_rewardedShowing = true;
    _rewardedInterstitialAd->Show(
        OnMainThread<sdk::ads::Reward>(m_alive, [this](sdk::ads::Reward reward) { HandleUserEarnedReward(reward); }));
    Player::rewardedAdsLoad = false;
  } else {
    Log::Error("❌ El anuncio recompensado no está listo.");
    if (!_offline) throw std::runtime_error("no house advert controller in the scene");
    // The house advert writes the same two Player flags itself, so m_rewardedShowing stays false
    // on this path.
    _offline->ShowRewardedOffline();
  }
  LoadRewardedInterstitialAd();
}

// Only records that the reward was earned; the popup hears of it when the advert closes or the
// grace period ends.
void AdsManager::HandleUserEarnedReward(const sdk::ads::Reward& reward) {
  if (!m_rewardedShowing) {
    // The outcome was told already; a reward now would wait for the next advert.
    Log::Warning("An earned reward came " + Number(kRewardGraceSeconds) +
                 " s or more after its advert closed; no life is given for it.");
    return;
  }
  Log::Info("✅ Usuario completó el anuncio y ganó: " + Number(reward.Amount) + " " + reward.Type);
  Player::rewardedAdsOK = true;
}

// ---- Banner ----

void AdsManager::StartBannerCycle() {
  // Initialisation can complete more than once, and two cycles running together would fight over
  // the one banner view.
  StopBannerCycle();
  // The house banners were fetched when the network came up (at start or on
  // its recovery); the cycle that follows the consent does not fetch them
  // once more.
  _bannerCycle = StartRoutine(BannerCycle());
}

// Takes down the network banner only; a house banner on screen stays.
void AdsManager::StopBannerCycle() {
  if (_bannerCycle) StopRoutine(_bannerCycle);
  HideBanner();
}

void AdsManager::HideBanner() {
  if (_bannerView) {
    _bannerView->Destroy();
    _bannerView = nullptr;
  }
}

// Alternates the two kinds until stopped: with durations of 30 and 15, a network banner has 30
// seconds, then the house banner 15. Without a network the first phase is skipped with no wait, so
// the network is checked again after each house phase.
engine::Routine AdsManager::BannerCycle() {
  while (true) {
    if (Reachable()) {
      try {
        RequestBanner();
      } catch (const std::exception& e) {
        Log::Warning(std::string("Error cargando banner AdMob: ") + e.what());
        ShowOfflineBanner();
      }
      // Waited for outside the handler, since the language allows no co_await inside a catch
      // block. A failed request thus still takes its full phase, with the house banner in it.
      co_await engine::WaitForSeconds{admobBannerDuration};
      HideBanner();
    } else {
      Log::Info("📴 Sin internet: se omite AdMob");
    }
    ShowOfflineBanner();
    co_await engine::WaitForSeconds{promoBannerDuration};
  }
}

void AdsManager::RequestBanner() {
  if (_bannerView) _bannerView->Destroy();
  // Reset before the new request, as CheckBannerTimeout reads this flag to tell whether an advert
  // arrived.
  _bannerLoaded = false;
  if (!mobileAds) throw std::runtime_error("no ads SDK");
  sdk::ads::AdSize size =
      mobileAds->CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(sdk::ads::IMobileAds::FullWidth);
  _bannerView = mobileAds->CreateBannerView(_adUnitId_BannerAd, size, sdk::ads::AdPosition::Bottom);
  // The listeners are attached before LoadAd, so that no answer can come while nobody listens.
  ListenToAdEvents();
  // Catches only a failure of LoadAd. One from the size query or from creating the view goes on to
  // the caller, and BannerCycle handles it.
  try {
    _bannerView->LoadAd(sdk::ads::AdRequest{});
  } catch (const std::exception& e) {
    ShowOfflineBanner();
    Log::Warning(std::string("Error cargando banner AdMob: ") + e.what());
  }
  StartRoutine(CheckBannerTimeout(7));
}

void AdsManager::ListenToAdEvents() {
  // A weak pointer, because the handler is stored in the banner itself: a shared one would make
  // the banner keep itself alive.
  std::weak_ptr<sdk::ads::BannerView> banner = _bannerView;
  _bannerView->OnBannerAdLoaded += OnMainThread<>(m_alive, [this, banner] {
    auto b = banner.lock();
    Log::Info("Banner view loaded an ad with response : " + (b ? b->GetResponseInfo() : std::string()));
    _bannerLoaded = true;
  });
  _bannerView->OnBannerAdLoadFailed += OnMainThread<LoadAdErrorPtr>(m_alive, [this](LoadAdErrorPtr error) {
    Log::Error("Banner view failed to load an ad with error : " + ErrorText(error.get()));
    ShowOfflineBanner();
  });
}

// Covers the case where the SDK stays silent: neither a load nor a failure need be reported for
// the house banner to appear.
engine::Routine AdsManager::CheckBannerTimeout(float waitTime) {
  co_await engine::WaitForSeconds{waitTime};
  if (!_bannerLoaded) {
    Log::Warning("AdMob banner not loaded in time, showing offline banner");
    ShowOfflineBanner();
  }
}

// Touches neither the SDK nor the consent exchange. It has an effect only once MonitorNetwork or
// InitializeAds has found the controller.
void AdsManager::InitializeOfflineOnly() { ShowOfflineBanner(); }

// Takes the same way as the banner's close button, which also stops the rotation between the house
// pictures.
void AdsManager::HideOfflineBanner() {
  if (_offline) _offline->OnClickCloseBanner();
}

}  // namespace game
