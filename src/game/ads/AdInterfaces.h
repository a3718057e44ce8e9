#pragma once

namespace game {

// What the game asks of an ad manager. The scene's ad manager implements it;
// a desktop build without one simply has no such component.
class IInterstitialAds {
 public:
  virtual ~IInterstitialAds() = default;
  virtual void ShowInterstitialAd() = 0;
};

// What the lives panel needs of the ad manager. The panel finds the first
// active component implementing it when it first becomes active. The outcome
// comes back later through Player::rewardedAdsOn / rewardedAdsOK; a failure
// while starting the advert may be thrown as a std::exception.
class IRewardedAds {
 public:
  virtual ~IRewardedAds() = default;
  virtual void ShowRewardedInterstitialAd() = 0;
};

}  // namespace game
