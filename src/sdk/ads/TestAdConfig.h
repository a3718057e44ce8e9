#pragma once
#include <string>

namespace sdk::ads {

// How the desktop test-ad network behaves for one kind of advert.
struct TestAdKind {
  double fill = 1.0;          // chance that a load that reached the network gets an advert
  double latency = 0.6;       // seconds from a load to its answer
  double networkError = 0.0;  // chance that a load fails as if the network dropped
  double openFailure = 0.0;   // chance that a loaded advert fails to open
};

struct TestAdConfig {
  TestAdKind banner;
  TestAdKind interstitial;
  TestAdKind rewarded;
  double initLatency = 0.3;     // seconds until Initialize completes
  double closeDelay = 3.0;      // the interstitial's close button appears after this
  double rewardSeconds = 10.0;  // the rewarded advert's countdown
  // Above 0: the earned reward is told this long after the close instead
  // of before it.
  double rewardAfterClose = 0.0;

  // One setting: "fill", "latency", "error", "openfail" (for every kind, or
  // one kind with a "banner.", "interstitial." or "rewarded." prefix), "init",
  // "close", "reward", "rewardlate". False, with the reason, on an unknown key or a value
  // out of range.
  bool Set(const std::string& key, double value, std::string& error);
  // A list of settings: "fill=0.8,latency=1.5,rewarded.fill=0".
  bool Apply(const std::string& spec, std::string& error);
};

}  // namespace sdk::ads
