#pragma once
// What the game needs of a mobile ads SDK: initialisation, requests,
// interstitial, rewarded interstitial and banner adverts with their
// notifications. A phone build puts the real SDK behind these classes; the
// desktop build has the test-ad network (TestAdNetwork.h). Notifications
// and load answers may arrive on any thread: hand them to the main thread
// before touching the game.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/Notification.h"

namespace sdk::ads {

class AdError {
 public:
  AdError(int code, std::string message, std::string domain = "com.quiz.testads")
      : m_code(code), m_message(std::move(message)), m_domain(std::move(domain)) {}
  virtual ~AdError() = default;
  int GetCode() const { return m_code; }
  const std::string& GetMessage() const { return m_message; }
  const std::string& GetDomain() const { return m_domain; }
  std::string ToString() const;

 private:
  int m_code;
  std::string m_message;
  std::string m_domain;
};

// A load that failed: no fill, no network, an unknown unit id.
class LoadAdError : public AdError {
 public:
  using AdError::AdError;
};

using AdErrorPtr = std::shared_ptr<const AdError>;
using LoadAdErrorPtr = std::shared_ptr<const LoadAdError>;

// Text form of an error, or nothing when there is none.
inline std::string ErrorText(const AdError* e) { return e ? e->ToString() : std::string(); }

struct AdRequest {
  std::vector<std::string> Keywords;
};

struct Reward {
  double Amount = 0;
  std::string Type;
};

// A paid event: the value in micros of the currency.
struct AdValue {
  int64_t Value = 0;
  std::string CurrencyCode;
};

struct AdSize {
  int Width = 0;
  int Height = 0;
};

enum class AdPosition { Top, Bottom };

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual std::string GetResponseInfo() const = 0;

  Notification<> OnAdImpressionRecorded;
  Notification<> OnAdClicked;
  Notification<> OnAdFullScreenContentOpened;
  Notification<> OnAdFullScreenContentClosed;
  Notification<AdErrorPtr> OnAdFullScreenContentFailed;
};

class RewardedInterstitialAd {
 public:
  virtual ~RewardedInterstitialAd() = default;
  virtual bool CanShowAd() const = 0;
  // onUserEarnedReward is raised when the user has watched enough to earn it.
  virtual void Show(std::function<void(Reward)> onUserEarnedReward) = 0;
  virtual void Destroy() = 0;
  virtual std::string GetResponseInfo() const = 0;

  Notification<AdValue> OnAdPaid;
  Notification<> OnAdImpressionRecorded;
  Notification<> OnAdClicked;
  Notification<> OnAdFullScreenContentOpened;
  Notification<> OnAdFullScreenContentClosed;
  Notification<AdErrorPtr> OnAdFullScreenContentFailed;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  // May throw std::exception when the request cannot be made at all.
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Destroy() = 0;
  virtual std::string GetResponseInfo() const = 0;

  Notification<> OnBannerAdLoaded;
  Notification<LoadAdErrorPtr> OnBannerAdLoadFailed;
};

using InterstitialAdPtr = std::shared_ptr<InterstitialAd>;
using RewardedInterstitialAdPtr = std::shared_ptr<RewardedInterstitialAd>;
using BannerViewPtr = std::shared_ptr<BannerView>;

class IMobileAds {
 public:
  virtual ~IMobileAds() = default;
  // The completion carries a status the game does not use.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  // The answer carries the advert or an error (one of them is empty).
  virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                  std::function<void(InterstitialAdPtr, LoadAdErrorPtr)> onLoaded) = 0;
  virtual void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                          std::function<void(RewardedInterstitialAdPtr, LoadAdErrorPtr)> onLoaded) = 0;
  virtual BannerViewPtr CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  // The anchored adaptive banner size for the current orientation, at a
  // width in screen points (FullWidth: the whole screen).
  static constexpr int FullWidth = -1;
  virtual AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) = 0;
};

}  // namespace sdk::ads
