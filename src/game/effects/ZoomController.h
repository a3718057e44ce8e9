#pragma once
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/UI.h"

namespace game {

// The question's picture, large: two fingers pinch it between 1 and 4
// times, the wheel does the same, one finger (or the mouse held down) drags
// the enlarged picture without letting its edges inside the window. Sits on
// the zoom view's object; its rectangle (a raycast target) is the window.
class ZoomController : public engine::Selectable {
 public:
  engine::GameObject* backGroundPanel = nullptr;
  engine::GameObject* zoomPanel = nullptr;
  engine::Image* zoomImage = nullptr;
  engine::Image* thumbnailImage = nullptr;
  engine::RectTransform* zoomRectTransform = nullptr;
  engine::RectTransform* panelRectTransform = nullptr;
  float zoomScale = 1;
  static constexpr float minZoom = 1;
  static constexpr float maxZoom = 4;
  engine::Vector2 lastPanPosition{0, 0};
  bool isPanning = false;

  void Start() override;
  void Update() override;

  void ShowZoom();
  void HideZoom();

  // The mouse held down drags like one finger (canvas units).
  void OnPointerDown(engine::Vector2 p) override;
  void OnPointerDrag(engine::Vector2 p) override;

 private:
  void Zoom(float increment);
  void ClampPosition();
  void PanBy(engine::Vector2 delta);
  void TakeRects();

  bool m_mousePanning = false;
  engine::Vector2 m_lastMouse{0, 0};
};

}  // namespace game
