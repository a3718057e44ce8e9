/*
 * Owns both desktop SDKs for the life of the scene, building each view before the SDK that reports
 * to it and giving both the same clock reading in a frame.
 */
#include "sdk/DesktopSdks.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "sdk/ads/TestAdNetwork.h"
#include "sdk/ads/TestAdViews.h"
#include "sdk/consent/ConsentFormView.h"

namespace sdk {

// Defaulted here because the header only forward-declares TestAdNetwork, and unique_ptr needs the
// complete type to delete it.
DesktopSdks::DesktopSdks() = default;
DesktopSdks::~DesktopSdks() = default;

void DesktopSdks::Setup(const ads::TestAdConfig& adsConfig, const consent::DesktopConsentConfig& consentConfig) {
  // m_ads marks setup as done: a second call adds no more views and its configs are ignored.
  if (m_ads) return;
  m_adViews = gameObject()->AddComponent<ads::TestAdViews>();
  m_adViews->Build();
  m_form = gameObject()->AddComponent<consent::ConsentFormView>();
  m_form->Build();
  m_ads = std::make_unique<ads::TestAdNetwork>(adsConfig, m_adViews);
  m_consent = std::make_unique<consent::DesktopConsent>(consentConfig, m_form);
}

void DesktopSdks::Update() {
  const double now = engine::Time::timeAsDouble();
  if (m_ads) m_ads->Publish(now);
  if (m_consent) m_consent->Publish(now);
}

void DesktopSdks::OnDestroy() {
  // The threads end before the views they report to go away.
  if (m_ads) m_ads->Shutdown();
  if (m_consent) m_consent->Shutdown();
}

}  // namespace sdk
