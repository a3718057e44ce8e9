#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace game {

class UIEffectsManager;

// The donation panel: two outside donation pages. A choice thanks the
// player for three seconds, then opens the page chosen last and closes.
class CoffeeDonation : public engine::Component {
 public:
  engine::GameObject* backGroundPanel = nullptr;
  engine::GameObject* donationPanel = nullptr;
  engine::GameObject* thankYouPanel = nullptr;
  UIEffectsManager* uiEffectsManager = nullptr;

  // The page chosen last; absent until a donate button is pressed.
  std::optional<std::string> url;
  // Fixed pages of the game, not scene settings.
  const std::string paypalUrl = "https://www.paypal.com/donate";
  const std::string kofiUrl = "https://ko-fi.com";

  static constexpr float kThankYouSeconds = 3.0f;

  void OnEnable() override;

  void OpenDonationPanel();
  void CloseDonationPanel();
  void DonatePaypal();
  void DonateKoFi();
  void ShowThankYou();
  engine::Routine HideThankYou();

 private:
  engine::RoutineHandle m_thanks;
};

}  // namespace game
