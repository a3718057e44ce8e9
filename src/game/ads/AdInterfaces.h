#pragma once

namespace game {

// What the game asks of an ad manager. The scene's ad manager implements it;
// a desktop build without one simply has no such component.
class IInterstitialAds {
 public:
  virtual ~IInterstitialAds() = default;
  virtual void ShowInterstitialAd() = 0;
};

}  // namespace game
