#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/UI.h"
#include "engine/Video.h"

namespace game {

// The game's own adverts, shown when the network adverts cannot be: a house
// banner of two alternating pictures, and the promo video as house
// interstitial and as house rewarded advert (countdown, close button, and
// for the rewarded one a close confirmation). The pictures and the video
// are fetched from three remote addresses when the network is there; the
// scene's pictures and the packed video stand in for them otherwise. The
// rewarded outcome reaches the lives popup through Player::rewardedAdsOK and
// Player::rewardedAdsOn.
class OfflineAdController : public engine::Component {
 public:
  // Panels
  engine::GameObject* bannerPanel = nullptr;
  engine::GameObject* interstitialPanel = nullptr;
  engine::GameObject* rewardedPanel = nullptr;
  engine::GameObject* confirmationClosePanel = nullptr;

  // Video Players & UI
  engine::VideoPlayer* interstitialVideoPlayer = nullptr;
  engine::VideoPlayer* rewardedVideoPlayer = nullptr;
  engine::RenderTexture* sharedRenderTexture = nullptr;
  engine::Text* rewardedCountdownText = nullptr;
  engine::Text* interstitialCountdownText = nullptr;

 private:
  bool videoFinished = false;
  bool findVideo = false;

 public:
  // Promo URL
  std::string promoUrl = "https://example.com/picture-quiz";

  // Banner Rotation
  engine::Image* bannerImageComponent = nullptr;
  engine::SpritePtr bannerImage1;
  engine::SpritePtr bannerImage2;
  float bannerSwitchInterval = 5;

 private:
  engine::RoutineHandle rotationRoutine;
  bool useFirstBanner = true;

 public:
  // Remote Banners URLs
  std::string remoteBannerUrl1;
  std::string remoteBannerUrl2;

  // Promo Video URL
  std::string remoteVideoPromoUrl;

 private:
  std::string localVideoPromoPath;

 public:
  // Called by the ad manager.
  void ShowBannerOffline();
  void OnClickCloseBanner();
  void ShowInterstitialOffline();
  void ShowRewardedOffline();
  void TryReloadRemoteBanners();
  void TryReloadRemoteVideo();

  // Bound to the panels' buttons.
  void OnClickCloseInterstitial();
  void OnClickCloseRewarded();
  void YesCloseConfirmation();
  void NoCloseConfirmation();
  void OnClickPromo();

  // Read-only views for tests and the driver.
  bool videoFinishedFlag() const { return videoFinished; }
  bool foundVideo() const { return findVideo; }
  bool rotating() const { return rotationRoutine.IsRunning(); }
  const std::string& localVideoPath() const { return localVideoPromoPath; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Routine SwitchBannerImage();
  engine::Routine DownloadBannerImage(std::string url, int index);
  engine::Routine DownloadVideo(std::string url, std::string savePath);
  engine::Routine PlayPromoVideo(engine::VideoPlayer* vp, engine::GameObject* panel, engine::Text* countdownText);
  engine::Routine ShowCountdown(engine::VideoPlayer* vp, engine::Text* countdownText);
  engine::Routine InterstitialFlow();
  engine::Routine RewardedFlow();
  void EndPlayback(engine::VideoPlayer* vp, engine::Text* countdownText);
  void OnVideoEnded(engine::VideoPlayer* vp);
  void RemoveUnfinishedDownloads();
  // The one end-of-video and one prepared listener each player carries for
  // the advert now showing.
  void ListenForEnd(engine::VideoPlayer* vp, engine::Text* countdownText);
  void ListenForPrepared(engine::VideoPlayer* vp, engine::Text* countdownText);
  void ListenForError(engine::VideoPlayer* vp, engine::GameObject* panel);
  void OnVideoError(engine::VideoPlayer* vp, engine::GameObject* panel, const std::string& why);
  void SetAsideKeptCopy();

  int m_videoEndedId = 0;
  int m_interstitialEndId = 0;
  int m_rewardedEndId = 0;
  int m_interstitialPreparedId = 0;
  int m_rewardedPreparedId = 0;
  int m_interstitialErrorId = 0;
  int m_rewardedErrorId = 0;
  bool m_keptCopyFailed = false;  // the packed copy is trying in its place
};

}  // namespace game
