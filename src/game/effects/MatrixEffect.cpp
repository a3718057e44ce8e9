#include "game/effects/MatrixEffect.h"

#include <cmath>
#include <string>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Motion.h"
#include "engine/Time.h"

namespace game {

float MatrixEffect::ViewHeight() const {
  const engine::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  return root->rect().WorldBounds().height;
}

void MatrixEffect::Start() {
  halfHeight = ViewHeight() / 2;
  // In pixels, the screen's own, not the canvas units the layout uses.
  engine::Log::Info("SCREEN HEIGHT" + std::to_string(engine::Canvas::OutputHeight()));
}

void MatrixEffect::Update() {
  // "Reduce motion": the pieces stay where they are.
  if (engine::Motion::Reduced()) return;
  // Read every frame, not once: a window turned to landscape or back
  // changes the canvas's height, and the top must follow it.
  halfHeight = ViewHeight() / 2;
  engine::RectTransform& r = rectTransform();
  const engine::Rect bounds = r.WorldBounds();
  // Where it was before this frame's move: it is drawn one frame past the
  // edge, wholly outside, then goes back up.
  const float y = bounds.center().y;
  const float half = bounds.height / 2;

  // Down along its own axis.
  const float a = r.worldRotation() * 3.14159265f / 180.0f;
  const float step = velocidad * engine::Time::deltaTime();
  r.anchoredPosition = r.anchoredPosition + engine::Vector2{std::sin(a) * step, -std::cos(a) * step};

  if (y < -half) {
    // Just above the top, wholly out of view, the same column.
    const float target = 2 * halfHeight + half;
    r.anchoredPosition.y += target - r.WorldBounds().center().y;
  }
}

}  // namespace game
