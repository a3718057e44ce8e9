#pragma once
#include <string>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/UI.h"

namespace game {

class UIEffectsManager;

// The opening screen: hides the other popups, shows the first-launch warning
// once, loops the intro while it is up, and hands over to play.
class StartPanel : public engine::Component {
 public:
  static constexpr const char* WarningShownKey = "WarningShown";

  engine::GameObject* backgroundPopUp = nullptr;
  engine::GameObject* startPanel = nullptr;
  engine::GameObject* exitBt = nullptr;
  engine::GameObject* exitPanel = nullptr;
  engine::GameObject* lifesPanel = nullptr;
  engine::GameObject* resultPanel = nullptr;
  engine::GameObject* donationPanel = nullptr;
  engine::GameObject* publicInfoPanel = nullptr;
  engine::AudioClipPtr m_introSound;
  engine::Image* estelaImg = nullptr;
  UIEffectsManager* uiEffectsManager = nullptr;
  engine::GameObject* warningPanel = nullptr;

  void Start() override;
  void Update() override;

  void StartGame();
  void YesWarning();
  void NoWarning();
};

}  // namespace game
