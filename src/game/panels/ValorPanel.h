#pragma once
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/UI.h"

namespace game {

class UIEffectsManager;

// The popup that flashes after each answer; the controller shows it, fills
// it through one of the two updates, and hides it. A failed question's
// life is taken here.
class ValorPanel : public engine::Component {
 public:
  static inline ValorPanel* instancia = nullptr;

  // Texts
  engine::Text* titleText = nullptr;
  engine::Text* correctText = nullptr;
  engine::GameObject* valorText = nullptr;
  engine::Text* incorrectText = nullptr;

  // Images
  engine::GameObject* failImg = nullptr;
  engine::GameObject* okImg = nullptr;
  engine::Image* coinImg = nullptr;
  engine::Image* vidaImg = nullptr;

  // Panels
  engine::GameObject* panelValor = nullptr;

  // UI Effects
  UIEffectsManager* uiEffectsManager = nullptr;

  engine::SpritePtr coinImgOriginal;
  engine::Image* objectImage = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void UpdateCorrect(float puntos);
  // numFallos: the wrong attempt just made on the current question, 1 to 3.
  void UpdateFallos(int numFallos);

  static void ResetStatics();

 private:
  void BlinkMark(engine::GameObject* mark);
};

}  // namespace game
