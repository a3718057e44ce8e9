#pragma once
#include "engine/Component.h"
#include "game/ads/AdInterfaces.h"

namespace engine {
class GameObject;
}

namespace game {

class OfflineAdController;

// Until the network adverts come, the ad manager's fallback path on its own:
// at start it activates the house-advert object, finds its controller and
// shows the house banner; the game controller's interstitial points play the
// house interstitial.
class HouseAdsFallback : public engine::Component, public IInterstitialAds {
 public:
  // Offline ADS
  engine::GameObject* offlineAdsObj = nullptr;

  void Start() override;
  void ShowInterstitialAd() override;

  OfflineAdController* controller() const { return _offline; }

 private:
  OfflineAdController* _offline = nullptr;
};

}  // namespace game
