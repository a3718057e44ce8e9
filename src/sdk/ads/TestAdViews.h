#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/I18n.h"
#include "engine/UI.h"

namespace sdk::ads {

// The test network's creatives, drawn by the game over everything and
// marked "Test ad": a banner at the bottom, a full-screen interstitial whose
// close button appears after a short delay, and a full-screen rewarded
// advert whose countdown earns the reward at its end. Main thread only; the
// network turns what happens here into notifications on its own thread.
class TestAdViews : public engine::Component {
 public:
  struct FullScreenCallbacks {
    std::function<void()> onClicked;
    std::function<void()> onEarned;  // rewarded only
    std::function<void()> onClosed;
  };

  // Builds the creatives under this component's object (hidden).
  void Awake() override;
  // Builds the objects now (hidden); Awake does it when not done yet.
  void Build();
  void Update() override;

  void ShowBanner(engine::Msg headline, std::function<void()> onClicked);
  void HideBanner();
  bool bannerShown() const;

  void ShowInterstitial(double closeDelay, FullScreenCallbacks callbacks);
  void ShowRewarded(double seconds, FullScreenCallbacks callbacks);
  bool fullScreenShown() const { return m_mode != Mode::None; }

  engine::GameObject* banner = nullptr;
  engine::GameObject* interstitial = nullptr;
  engine::GameObject* rewarded = nullptr;

 private:
  enum class Mode { None, Interstitial, Rewarded };
  void CloseFullScreen();
  void ShowCountdown(int seconds);

  Mode m_mode = Mode::None;
  double m_shownAt = 0;
  double m_duration = 0;
  bool m_earned = false;
  int m_shownNumber = -1;
  FullScreenCallbacks m_callbacks;
  std::function<void()> m_bannerClicked;

  engine::Text* m_bannerHeadline = nullptr;
  engine::GameObject* m_interstitialClose = nullptr;
  engine::Text* m_interstitialWait = nullptr;
  engine::Text* m_rewardedStatus = nullptr;
  engine::Text* m_rewardedCloseLabel = nullptr;
  engine::Image* m_rewardedBar = nullptr;
};

}  // namespace sdk::ads
