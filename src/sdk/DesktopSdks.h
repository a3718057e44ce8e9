#pragma once
#include <memory>

#include "engine/Component.h"
#include "sdk/ads/TestAdConfig.h"
#include "sdk/consent/DesktopConsent.h"

namespace sdk {

namespace ads {
class TestAdNetwork;
class TestAdViews;
}  // namespace ads
namespace consent {
class ConsentFormView;
}

// The desktop's stand-ins for the phone SDKs, on the scene's topmost object
// so that what they draw covers the game: the test-ad network with its
// creatives and the consent form. Publishes the game clock to their threads
// every frame; shuts them down with the scene.
class DesktopSdks : public engine::Component {
 public:
  DesktopSdks();
  ~DesktopSdks() override;
  // Builds the views under this object and starts both SDKs.
  void Setup(const ads::TestAdConfig& adsConfig, const consent::DesktopConsentConfig& consentConfig);
  void Update() override;
  void OnDestroy() override;

  ads::TestAdNetwork* ads() const { return m_ads.get(); }
  consent::DesktopConsent* consent() const { return m_consent.get(); }
  ads::TestAdViews* adViews() const { return m_adViews; }
  consent::ConsentFormView* consentForm() const { return m_form; }

 private:
  std::unique_ptr<ads::TestAdNetwork> m_ads;
  std::unique_ptr<consent::DesktopConsent> m_consent;
  ads::TestAdViews* m_adViews = nullptr;
  consent::ConsentFormView* m_form = nullptr;
};

}  // namespace sdk
