/*
 * Shows the thumbnail's picture enlarged and keeps its scale and position within bounds. ShowZoom
 * copies the sprite and resets the view; while the panel is active, Update turns touches and the
 * wheel into Zoom and PanBy calls, and the pointer callbacks pan for a held mouse. Zoom and PanBy
 * both finish in ClampPosition, which relies on zoomScale being up to date.
 */
#include "game/effects/ZoomController.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/Ui.h"

namespace game {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;

namespace {
constexpr const char* kWheelAxis = "Mouse ScrollWheel";

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

// Fills in only the pointers still missing, so ShowZoom also works when it is called before Start.
void ZoomController::TakeRects() {
  if (!zoomRectTransform && zoomImage) zoomRectTransform = &zoomImage->rectTransform();
  if (!panelRectTransform && zoomPanel) panelRectTransform = &zoomPanel->rect();
}

void ZoomController::Start() {
  zoomRectTransform = zoomImage ? &zoomImage->rectTransform() : nullptr;
  panelRectTransform = zoomPanel ? &zoomPanel->rect() : nullptr;
}

void ZoomController::ShowZoom() {
  TakeRects();
  Show(zoomPanel, true);
  Show(backGroundPanel, true);
  if (zoomImage && thumbnailImage) zoomImage->sprite = thumbnailImage->sprite;
  zoomScale = 1;
  isPanning = false;
  m_mousePanning = false;
  if (zoomRectTransform) {
    zoomRectTransform->localScale = {1, 1, 1};
    zoomRectTransform->anchoredPosition = {0, 0};
  }
}

void ZoomController::HideZoom() {
  Show(zoomPanel, false);
  Show(backGroundPanel, false);
}

void ZoomController::Update() {
  if (!zoomPanel || !zoomPanel->activeSelf()) return;
  const int touches = Input::touchCount();
  if (touches == 2) {
    const engine::Touch& a = Input::GetTouch(0);
    const engine::Touch& b = Input::GetTouch(1);
    const float now = Distance(a.position, b.position);
    // Subtracting deltaPosition gives each finger's previous place. A gap that grows from 200 to
    // 250 adds 50 * 0.01 = 0.5 to the scale.
    const float before = Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    Zoom((now - before) * 0.01f);
    // The finger left over after a pinch must touch down anew to pan; otherwise the picture would
    // jump by the distance from an outdated lastPanPosition.
    isPanning = false;
  } else if (touches == 1 && zoomScale > 1) {
    const engine::Touch& t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Began) {
      lastPanPosition = t.position;
      isPanning = true;
    } else if (t.phase == TouchPhase::Moved && isPanning) {
      PanBy(t.position - lastPanPosition);
      lastPanPosition = t.position;
    } else if (t.phase == TouchPhase::Ended) {
      isPanning = false;
    }
  }
  const float wheel = Input::GetAxis(kWheelAxis);
  if (std::abs(wheel) > 0.01f) Zoom(wheel);
}

void ZoomController::OnPointerDown(Vector2 p) {
  Selectable::OnPointerDown(p);
  // A finger drives the pointer too; its pan comes from the touches.
  m_mousePanning = Input::touchCount() == 0 && zoomScale > 1;
  m_lastMouse = p;
}

void ZoomController::OnPointerDrag(Vector2 p) {
  if (!m_pressed || !m_mousePanning || Input::touchCount() != 0) return;
  PanBy(p - m_lastMouse);
  m_lastMouse = p;
}

void ZoomController::PanBy(Vector2 delta) {
  if (!zoomRectTransform) return;
  zoomRectTransform->anchoredPosition = zoomRectTransform->anchoredPosition + delta;
  ClampPosition();
}

void ZoomController::Zoom(float increment) {
  zoomScale = std::clamp(zoomScale + increment, minZoom, maxZoom);
  if (zoomRectTransform) zoomRectTransform->localScale = {zoomScale, zoomScale, zoomScale};
  // Zooming out shrinks the limits, so a position that was allowed before may now lie outside
  // them.
  ClampPosition();
}

void ZoomController::ClampPosition() {
  if (!panelRectTransform || !zoomRectTransform) return;
  const Vector2 image = zoomRectTransform->size();
  const Vector2 window = panelRectTransform->size();
  // Half of what overhangs the window: an 800 wide image at scale 2 in a 1000 wide window gives
  // (1600 - 1000) / 2 = 300, so x stays between -300 and 300. An image smaller than the window
  // gets limit 0 and is held in place.
  const float limitX = std::max(0.0f, (image.x * zoomScale - window.x) / 2);
  const float limitY = std::max(0.0f, (image.y * zoomScale - window.y) / 2);
  Vector2& pos = zoomRectTransform->anchoredPosition;
  pos.x = std::clamp(pos.x, -limitX, limitX);
  pos.y = std::clamp(pos.y, -limitY, limitY);
}

}  // namespace game
