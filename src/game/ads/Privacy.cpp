/*
 * Asks the consent service for its current state, shows its form if one is required, and then
 * starts the network adverts. RequestConsentInfo leads to OnConsentInfoUpdated, which either hands
 * over to ShowFormWhenFree and OnFormDismissed or, on an error, goes straight to InitializeAds.
 * Replies from the service pass through OnMainThread with m_alive, so they are dropped once the
 * component is destroyed.
 */
#include "game/ads/Privacy.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/ads/AdsManager.h"
#include "game/ads/OnMainThread.h"

namespace game {

using engine::Log;
using sdk::consent::FormErrorPtr;

void Privacy::Awake() { _adsManager = scene().FindFirst<AdsManager>(); }

// Expires the weak pointers held by pending replies, whose handlers capture this.
void Privacy::OnDestroy() { m_alive.reset(); }

void Privacy::RequestConsentInfo() {
  sdk::consent::ConsentRequestParameters request;
  if (forceDebugForm) {
    Log::Info("🐞 Debug ON → Forzando formulario UMP (EEA simulado)");
    sdk::consent::ConsentDebugSettings debug;
    debug.debugGeography = sdk::consent::DebugGeography::EEA;
    if (!testDeviceId.empty()) debug.testDeviceHashedIds.push_back(testDeviceId);
    if (consent) consent->Reset();
    request.debugSettings = debug;
  }
  if (!consent) {
    // Takes the error path, so a scene without the service still reaches InitializeAds.
    OnConsentInfoUpdated(std::make_shared<sdk::consent::FormError>(0, "no consent SDK in this build"));
    return;
  }
  consent->Update(request,
                  OnMainThread<FormErrorPtr>(m_alive, [this](FormErrorPtr error) { OnConsentInfoUpdated(error); }));
}

void Privacy::OnConsentInfoUpdated(const FormErrorPtr& consentError) {
  if (!consentError) {
    StartRoutine(ShowFormWhenFree());
    return;
  }
  Log::Error("❌ Error actualizando consentimiento: " + consentError->Message());
  if (_adsManager) _adsManager->InitializeAds();
}

engine::Routine Privacy::ShowFormWhenFree() {
  // Holds the form back until no listed object is active; null entries are skipped.
  co_await engine::WaitUntil{[this] {
    for (engine::GameObject* o : waitWhileShown)
      if (o && o->activeInHierarchy()) return false;
    return true;
  }};
  consent->LoadAndShowConsentFormIfRequired(
      OnMainThread<FormErrorPtr>(m_alive, [this](FormErrorPtr error) { OnFormDismissed(error); }));
}

void Privacy::OnFormDismissed(const FormErrorPtr& formError) {
  if (formError) {
    Log::Error("❌ Error cargando formulario: " + formError->Message());
  } else if (consent && consent->CanRequestAds()) {
    Log::Info("✅ Consentimiento aceptado o no requerido → anuncios personalizados");
  } else {
    Log::Info("⚠️ Usuario NO aceptó → anuncios NO personalizados");
  }
  // Reached on all three outcomes, refusal and form error included.
  if (_adsManager) _adsManager->InitializeAds();
}

}  // namespace game
