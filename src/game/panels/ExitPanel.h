#pragma once
#include "engine/Component.h"
#include "engine/UI.h"

namespace game {

class UIEffectsManager;
class EscribirJson;

// The exit confirmation: saves the session (and the remaining questions once
// a question was finished in this run) and quits.
class ExitPanel : public engine::Component {
 public:
  engine::GameObject* exitPopUp = nullptr;
  engine::GameObject* backgroundPopUp = nullptr;
  engine::GameObject* backGroundObj = nullptr;
  engine::Image* backGroundImg = nullptr;
  UIEffectsManager* uiEffectsManager = nullptr;
  EscribirJson* _escribirJson = nullptr;

  void OnEnable() override;
  void Start() override;
  void Update() override;

  void Active();
  void No();
  void Yes();
  void ErrorExit();

 private:
  void Desactive();
};

}  // namespace game
