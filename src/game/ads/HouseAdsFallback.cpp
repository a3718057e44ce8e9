/*
 * Shows the house banner at start and passes interstitial calls to the OfflineAdController found
 * then; without one, neither advert appears.
 */
#include "game/ads/HouseAdsFallback.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/ads/OfflineAdController.h"

namespace game {

void HouseAdsFallback::Start() {
  if (offlineAdsObj) offlineAdsObj->SetActive(true);
  _offline = scene().FindFirst<OfflineAdController>();
  if (_offline) _offline->ShowBannerOffline();
}

void HouseAdsFallback::ShowInterstitialAd() {
  if (_offline) _offline->ShowInterstitialOffline();
}

}  // namespace game
