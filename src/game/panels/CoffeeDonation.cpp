#include "game/panels/CoffeeDonation.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "game/Ui.h"
#include "game/effects/UIEffectsManager.h"

namespace game {

void CoffeeDonation::OnEnable() {
  if (uiEffectsManager) uiEffectsManager->InverseZoom(&rectTransform());
}

void CoffeeDonation::OpenDonationPanel() {
  Show(backGroundPanel, true);
  Show(donationPanel, true);
  Show(thankYouPanel, false);
}

void CoffeeDonation::CloseDonationPanel() {
  Show(donationPanel, false);
  Show(backGroundPanel, false);
}

void CoffeeDonation::DonatePaypal() {
  ShowThankYou();
  url = paypalUrl;
}

void CoffeeDonation::DonateKoFi() {
  ShowThankYou();
  url = kofiUrl;
}

void CoffeeDonation::ShowThankYou() {
  Show(thankYouPanel, true);
  // One wait for a run of presses: a second choice within it changes the
  // page, it does not open a second one.
  if (!m_thanks.IsRunning()) m_thanks = StartRoutine(HideThankYou());
}

engine::Routine CoffeeDonation::HideThankYou() {
  co_await engine::WaitForSeconds{kThankYouSeconds};
  Show(thankYouPanel, false);
  // Read now, not when the button was pressed: a second choice within the
  // wait wins. Before any choice there is nothing to open.
  if (url)
    engine::Application::OpenURL(*url);
  else
    engine::Log::Warning("⚠️ CoffeeDonation: no hay página elegida; no se abre nada.");
  Show(donationPanel, false);
  Show(backGroundPanel, false);
}

}  // namespace game
