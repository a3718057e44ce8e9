#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "sdk/consent/Consent.h"

namespace engine {
class GameObject;
}

namespace game {

class AdsManager;

// Runs the consent exchange before the network adverts start; whatever its
// outcome, it ends by starting them (AdsManager::InitializeAds).
class Privacy : public engine::Component {
 public:
  // Debug
  bool forceDebugForm = false;  // simulate the EEA and start from a reset consent state
  std::string testDeviceId;     // hashed id of a test device; ignored when empty

  // The consent SDK (a platform service the scene provides).
  sdk::consent::IConsent* consent = nullptr;
  // Questions on screen the form waits for (the first-launch warning, the
  // review dialog): the player is asked one thing at a time.
  std::vector<engine::GameObject*> waitWhileShown;

  void Awake() override;
  void OnDestroy() override;

  void RequestConsentInfo();
  void OnConsentInfoUpdated(const sdk::consent::FormErrorPtr& consentError);

 private:
  engine::Routine ShowFormWhenFree();
  void OnFormDismissed(const sdk::consent::FormErrorPtr& formError);

  AdsManager* _adsManager = nullptr;
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace game
