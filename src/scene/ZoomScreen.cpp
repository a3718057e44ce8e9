#include "game/effects/QuestionSheet.h"
#include "game/effects/ZoomController.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

void Builder::ZoomView() {
  // Over the question screen: the question's picture at the canvas's width,
  // to pinch, scroll and drag; the question view keeps its sprite in step.
  GameObject* shade = ui.Image(canvas, "ZoomShade", Box::Fill(), v.background)->gameObject();
  engine::Image* window = ui.Image(canvas, "ZoomPanel", Box::Fill(), Color::Clear());
  GameObject* zoom = window->gameObject();
  auto* zc = zoom->AddComponent<game::ZoomController>();
  GameObject* sheet = ui.Node(zoom, "Sheet", Box::Fill());
  auto* qs = sheet->AddComponent<game::QuestionSheet>();
  qs->uiEffectsManager = effects;
  engine::Image* img = ui.Image(sheet, "ZoomImage", Box::Center({0, 0}, {1080, 810}), Color::White());
  img->preserveAspect = true;
  img->raycastTarget = false;

  engine::Image* closeBack =
      ui.Image(zoom, "CloseBack", Box::At({1, 1}, {-100, -100}, {120, 120}), WithAlpha(v.panel, 0.9f), "UI/circle");
  closeBack->raycastTarget = false;
  engine::Button* close =
      ui.IconButton(zoom, "Close", Box::At({1, 1}, {-100, -100}, {84, 84}), "UI/close", v.textLight);
  ui.Label(zoom, "Hint", Box::At({0.5f, 0}, {0, 110}, {1000, 70}),
           TrMsg("Pinch or scroll to zoom, drag to look around"), 38, WithAlpha(v.textLight, 0.7f))
      ->raycastTarget = false;

  zc->backGroundPanel = shade;
  zc->zoomPanel = zoom;
  zc->zoomImage = img;
  close->AddListener([zc] { zc->HideZoom(); });
  refs.quizUI->m_zoomImage = img->gameObject();

  // The question's picture opens it; the sheet pops in as it does.
  GameObject* picture = refs.quizUI->m_image;
  zc->thumbnailImage = picture->GetComponent<engine::Image>();
  picture->AddComponent<engine::Button>()->AddListener([zc, qs] {
    zc->ShowZoom();
    qs->InverseZoom();
  });
  engine::Image* hint = ui.Image(picture->parent(), "ZoomHint", Box::At({1, 0}, {-60, 60}, {70, 70}),
                                 WithAlpha(v.background, 0.55f), "UI/zoom");
  hint->preserveAspect = true;
  hint->raycastTarget = false;

  shade->SetActive(false);
  zoom->SetActive(false);
}

}  // namespace scene::build
