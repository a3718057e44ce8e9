#pragma once
// The desktop SDKs on a scene of their own, driven on the manual clock; what
// they raise is recorded on the main thread, with a note of every
// notification that arrived on the main thread instead of the SDK's own.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "TestWorld.h"
#include "engine/MainThreadQueue.h"
#include "sdk/DesktopSdks.h"
#include "sdk/ads/TestAdNetwork.h"
#include "sdk/ads/TestAdViews.h"
#include "sdk/consent/ConsentFormView.h"
#include "sdk/consent/DesktopConsent.h"

class SdkTest : public TestWorld {
 protected:
  void Build(const sdk::ads::TestAdConfig& ads = {}, const sdk::consent::DesktopConsentConfig& consent = {}) {
    auto* root = Make("SdkOverlay");
    root->rect().Stretch();
    events.clear();
    raisedOnMain = false;
    sdks = root->AddComponent<sdk::DesktopSdks>();
    sdks->Setup(ads, consent);
    Awaken();
    Frames(1);
  }

  // A handler that notes its thread and records `name` on the main thread.
  template <class... Args>
  std::function<void(Args...)> Note(std::string name) {
    return [this, name](Args...) { Record(name); };
  }
  void Record(const std::string& name) {
    if (std::this_thread::get_id() == m_main) raisedOnMain = true;
    engine::MainThreadQueue::Post([this, name] { events.push_back(name); });
  }
  bool Saw(const std::string& name) const {
    for (auto& e : events)
      if (e == name) return true;
    return false;
  }

  bool Visible(const std::string& path) {
    auto* o = scene().Find(path);
    return o && o->activeInHierarchy();
  }
  std::string TextAt(const std::string& path) {
    auto* o = scene().Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }

  sdk::DesktopSdks* sdks = nullptr;
  std::vector<std::string> events;
  std::atomic<bool> raisedOnMain{false};

 private:
  std::thread::id m_main = std::this_thread::get_id();
};
