/*
 * Creates the ad manager and the consent object under Systems, fills them from the scene values
 * and connects them to the screens they depend on. The advert controller, the delete-data popup,
 * the start panel and the review objects must be built before this runs. A null advert controller,
 * popup or review object is simply passed over, so a wrong order would leave a link unset without
 * an error.
 */
#include "game/ads/AdsManager.h"
#include "game/ads/OfflineAdController.h"
#include "game/ads/Privacy.h"
#include "game/review/ReviewManager.h"
#include "scene/SceneBuilder.h"
#include "sdk/DesktopSdks.h"
#include "sdk/ads/TestAdNetwork.h"
#include "sdk/consent/ConsentFormView.h"
#include "sdk/review/DesktopReview.h"

namespace scene::build {

void Builder::Adverts() {
  GameObject* systems = scene.Find("Systems");
  const AdValues& a = v.ads;
  auto* am = scene.CreateObject("AdsManager", systems)->AddComponent<game::AdsManager>();
  am->_adUnitId_BannerAd = a.adUnitIdBanner;
  am->_adUnitId_InterstitialAd = a.adUnitIdInterstitial;
  am->_adUnitId_RewardedInterstitialAd = a.adUnitIdRewardedInterstitial;
  am->_adUnitIdTest_BannerAd = a.adUnitIdTestBanner;
  am->_adUnitIdTest_InsterstitialdAd = a.adUnitIdTestInterstitial;
  am->_adUnitIdTest_RewardedInterstitialAd = a.adUnitIdTestRewardedInterstitial;
  am->test_InsterstitialdAd = a.testInterstitial;
  am->test_BannerAd = a.testBanner;
  am->test_RewardedAd = a.testRewarded;
  am->admobBannerDuration = a.admobBannerDuration;
  am->promoBannerDuration = a.promoBannerDuration;
  am->offlineAdsObj = refs.offlineAds ? refs.offlineAds->gameObject() : nullptr;
  // Without the SDKs both this and the consent pointer below stay null.
  am->mobileAds = m_sdks ? m_sdks->ads() : nullptr;

  auto* privacy = scene.CreateObject("Privacy", systems)->AddComponent<game::Privacy>();
  privacy->forceDebugForm = a.forceDebugForm;
  privacy->testDeviceId = a.testDeviceId;
  privacy->consent = m_sdks ? m_sdks->consent() : nullptr;
  // The popup was built before any consent object existed, so it gets the same one here.
  if (m_deleteData) m_deleteData->consent = privacy->consent;
  // Assigned whole, so the review dialog has to be added after this line or it would be lost.
  privacy->waitWhileShown = {startPanel->warningPanel};
  if (refs.reviewDialog) {
    refs.reviewDialog->Build();
    privacy->waitWhileShown.push_back(refs.reviewDialog->dialog);
  }
  // The consent form and the review prompt each list the other's window.
  if (refs.reviewManager) {
    refs.reviewManager->waitWhileShown = {startPanel->warningPanel};
    if (m_sdks) refs.reviewManager->waitWhileShown.push_back(m_sdks->consentForm()->form);
  }

  // Adverts are offered only while the ad manager's object is active.
  refs.lifesPanel->adsManager = am->gameObject();
  gm->adsManager = am->gameObject();
  refs.adsManager = am;
  refs.privacy = privacy;
}

}  // namespace scene::build
