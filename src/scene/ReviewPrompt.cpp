/*
 * Adds the rating dialog to the overlay and a manager under "Systems", then links them through a
 * factory callback.
 */
#include "game/review/ReviewManager.h"
#include "scene/SceneBuilder.h"
#include "sdk/review/DesktopReview.h"

namespace scene::build {

void Builder::ReviewPrompt() {
  // The rating dialog lies with what the other SDKs draw, over everything.
  GameObject* overlay = scene.Find("SdkOverlay");
  // SdkOverlay() normally creates this object first; the fallback lets the step run without it.
  if (!overlay) {
    overlay = scene.CreateObject("SdkOverlay");
    overlay->rect().Stretch();
  }
  auto* view = overlay->AddComponent<sdk::review::ReviewDialogView>();
  view->config = v.review.reviewSdk;

  auto* rm = scene.CreateObject("ReviewManager", scene.Find("Systems"))->AddComponent<game::ReviewManagerScript>();
  rm->sesionInicial = v.review.sesionInicial;
  rm->intervaloReintento = v.review.intervaloReintento;
  rm->maxReintentos = v.review.maxReintentos;
  // Captures the view's raw pointer, so the view must still exist whenever the manager calls this.
  rm->createManager = [view] { return view->MakeManager(); };
  // StartScreen() fills this field, so it has to run earlier.
  rm->startScreen = startPanel->startPanel;
  refs.reviewManager = rm;
  refs.reviewDialog = view;
}

}  // namespace scene::build
