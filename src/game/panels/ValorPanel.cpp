/*
 * Fills the answer popup and drives the blink of its mark. Enabling stores the coin sprite and
 * disabling puts it back, so an update may swap the picture while the panel is up. Both updates
 * pass their mark to BlinkMark, which keeps the image that OnDisable later stops and turns on
 * again.
 */
#include "game/panels/ValorPanel.h"

#include <string>

#include "engine/JsonUtil.h"
#include "engine/Scene.h"
#include "game/Ui.h"
#include "game/effects/UIEffectsManager.h"
#include "game/state/OtherRound.h"
#include "game/state/Player.h"

namespace game {

void ValorPanel::ResetStatics() { instancia = nullptr; }

void ValorPanel::Awake() {
  // The first instance stays; a later one destroys its own object and leaves the static alone.
  if (instancia) {
    scene().Destroy(gameObject());
    return;
  }
  instancia = this;
}

void ValorPanel::OnDestroy() {
  // Only a destroyed panel lets go, so the static never dangles.
  if (instancia == this) instancia = nullptr;
}

void ValorPanel::OnEnable() {
  coinImgOriginal = coinImg ? coinImg->sprite : nullptr;
  Show(valorText, false);
}

void ValorPanel::OnDisable() {
  // Restored here so the life icon of a failed question never sticks.
  if (coinImg) coinImg->sprite = coinImgOriginal;
  Show(valorText, false);
  if (uiEffectsManager) uiEffectsManager->StopBlink(objectImage);
  if (objectImage) objectImage->SetEnabled(true);
}

void ValorPanel::UpdateCorrect(float puntos) {
  SetText(titleText, TrMsg("Correct !"));
  if (correctText) correctText->text = "+ " + engine::FloatText(puntos);
  Show(failImg, false);
  Show(okImg, true);
  BlinkMark(okImg);
}

void ValorPanel::UpdateFallos(int numFallos) {
  switch (numFallos) {
    case 1:
      SetText(titleText, TrMsg("Second chance"));
      SetText(incorrectText, "-3");
      Show(valorText, true);
      break;
    case 2:
      SetText(titleText, TrMsg("Third chance"));
      SetText(incorrectText, "-6");
      Show(valorText, true);
      break;
    case 3:
      // The life goes before anything is shown; a practice round takes none.
      SetText(titleText, TrMsg("Failed question"));
      // A forgiving round shows 0 and keeps the coin. Otherwise one life goes, so 3 becomes 2, and
      // the life sprite stands in for the coin until OnDisable.
      if (OtherRound::Forgiving()) {
        SetText(incorrectText, "0");
      } else {
        Player::numVid -= 1;
        SetText(incorrectText, "-1");
        if (coinImg && vidaImg) coinImg->sprite = vidaImg->sprite;
      }
      Show(valorText, false);
      break;
    // Any other count returns before the marks are touched.
    default: return;
  }
  Show(failImg, true);
  Show(okImg, false);
  if (numFallos == 3) BlinkMark(failImg);
}

void ValorPanel::BlinkMark(engine::GameObject* mark) {
  objectImage = mark ? mark->GetComponent<engine::Image>() : nullptr;
  if (uiEffectsManager) uiEffectsManager->PlayBlink(objectImage);
}

}  // namespace game
