/*
 * Asks the effects component to pop in this object's own rectangle.
 */
#include "game/effects/QuestionSheet.h"

#include "game/effects/UIEffectsManager.h"

namespace game {

void QuestionSheet::InverseZoom() {
  if (uiEffectsManager) uiEffectsManager->InverseZoom(&rectTransform());
}

}  // namespace game
