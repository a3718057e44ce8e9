#pragma once
#include <memory>

#include "sdk/ads/MobileAds.h"
#include "sdk/ads/TestAdConfig.h"

namespace sdk {
class NotifyThread;
}

namespace sdk::ads {

class TestAdViews;

// The desktop's ad network, behaving like a real network in its test mode:
// loads answer after a latency with a fill rate and failure kinds (no fill,
// network error, failure to open); every answer and notification is raised
// on the network's own thread; the creatives are drawn by TestAdViews.
// Calls come from the main thread. Outcomes are drawn from the engine's
// random numbers, so a seeded run repeats.
class TestAdNetwork : public IMobileAds {
 public:
  TestAdNetwork(TestAdConfig config, TestAdViews* views);
  ~TestAdNetwork() override;

  void Initialize(std::function<void()> onComplete) override;
  void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                          std::function<void(InterstitialAdPtr, LoadAdErrorPtr)> onLoaded) override;
  void LoadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                  std::function<void(RewardedInterstitialAdPtr, LoadAdErrorPtr)> onLoaded) override;
  BannerViewPtr CreateBannerView(const std::string& adUnitId, AdSize size, AdPosition position) override;
  AdSize CurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) override;

  // Main thread, once a frame: the game clock, for the loads' latency.
  void Publish(double now);
  // Ends the network's thread; later calls do nothing.
  void Shutdown();

  const TestAdConfig& config() const;
  // What the network saw, for tests: (kind, unit id, keywords, time), the
  // latest kKeptRequests of them, and how many of a kind in all.
  struct Request {
    std::string kind;
    std::string unitId;
    std::vector<std::string> keywords;
    double time;
  };
  static constexpr size_t kKeptRequests = 256;
  std::vector<Request> requests() const;
  size_t requestCount(const std::string& kind) const;
  int initializeCalls() const;

  struct Core;

 private:
  std::shared_ptr<Core> m_core;
};

}  // namespace sdk::ads
