#pragma once
// Headless app services: the network is whatever the test or script says,
// quitting and opened addresses are recorded.
#include <string>
#include <vector>

#include "engine/Application.h"

namespace platform {

class HeadlessServices : public engine::IAppServices {
 public:
  bool networkUp = true;
  bool quitCalled = false;
  std::vector<std::string> openedUrls;

  engine::NetworkReachability Reachability() override {
    return networkUp ? engine::NetworkReachability::ReachableViaLocalArea : engine::NetworkReachability::NotReachable;
  }
  void Quit() override { quitCalled = true; }
  void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
};

}  // namespace platform
