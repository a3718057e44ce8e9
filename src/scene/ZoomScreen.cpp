/*
 * Builds a full-screen enlarged view of a picture and connects it to the thumbnail that opens it.
 * ZoomOver makes the view for a given parent and thumbnail and returns its controller and image;
 * ZoomView applies it to the question screen. The view stays hidden until the thumbnail is
 * pressed.
 */
#include "game/effects/QuestionSheet.h"
#include "game/effects/ZoomController.h"
#include "scene/SceneBuilder.h"

namespace scene::build {

// Call it once per thumbnail, as each call adds a Button to it. The thumbnail also needs a parent,
// where the hint icon is placed.
Builder::Zoom Builder::ZoomOver(GameObject* parent, engine::Image* thumbnail) {
  // The picture at the canvas's width, to pinch, scroll and drag.
  GameObject* shade = ui.Image(parent, "ZoomShade", Box::Fill(), v.background)->gameObject();
  // Clear, so the shade behind stays visible. The picture ignores presses, leaving them to this
  // window.
  engine::Image* window = ui.Image(parent, "ZoomPanel", Box::Fill(), Color::Clear());
  GameObject* zoom = window->gameObject();
  auto* zc = zoom->AddComponent<game::ZoomController>();
  GameObject* sheet = ui.Node(zoom, "Sheet", Box::Fill());
  auto* qs = sheet->AddComponent<game::QuestionSheet>();
  qs->uiEffectsManager = effects;
  // A 4:3 box as the limit: with its aspect kept, a 16:9 picture shows at 1080 by about 608.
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
  zc->thumbnailImage = thumbnail;
  close->AddListener([zc] { zc->HideZoom(); });
  // The picture opens it; the sheet pops in as it does.
  thumbnail->gameObject()->AddComponent<engine::Button>()->AddListener([zc, qs] {
    // The sheet sits under zoom, which starts inactive, so the view is opened before the sheet's
    // effect starts.
    zc->ShowZoom();
    qs->InverseZoom();
  });
  engine::Image* hint = ui.Image(thumbnail->gameObject()->parent(), "ZoomHint", Box::At({1, 0}, {-60, 60}, {70, 70}),
                                 WithAlpha(v.background, 0.55f), "UI/zoom");
  hint->preserveAspect = true;
  hint->raycastTarget = false;
  shade->SetActive(false);
  zoom->SetActive(false);
  return {zc, img};
}

void Builder::ZoomView() {
  // Over the question screen; the question view keeps its sprite in step.
  Zoom z = ZoomOver(canvas, refs.quizUI->m_image->GetComponent<engine::Image>());
  refs.quizUI->m_zoomImage = z.image->gameObject();
}

}  // namespace scene::build
