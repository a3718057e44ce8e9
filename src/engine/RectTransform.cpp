/*
 * Works out where a layout box lies from its anchors, pivot and offsets and from its parent's box,
 * up to the canvas for an object without a parent. Nothing is cached: a query walks up the parents
 * again, so a changed field shows at once in the whole subtree.
 */
#include "engine/RectTransform.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace engine {

Rect RectTransform::parentRect() const {
  if (GameObject* p = m_owner ? m_owner->parent() : nullptr) return p->rect().rect();
  return {0, 0, Canvas::Width(), Canvas::Height()};
}

Affine2 RectTransform::parentToWorld() const {
  if (GameObject* p = m_owner ? m_owner->parent() : nullptr) return p->rect().localToWorld();
  return {};
}

Vector2 RectTransform::size() const {
  Rect pr = parentRect();
  return {(anchorMax.x - anchorMin.x) * pr.width + sizeDelta.x, (anchorMax.y - anchorMin.y) * pr.height + sizeDelta.y};
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Affine2 RectTransform::localToWorld() const {
  Rect pr = parentRect();
  // The pivot's place between the anchors, as a fraction of the parent; with equal anchors it is
  // simply the anchor.
  Vector2 ref{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  Vector2 pos{pr.x + ref.x * pr.width + anchoredPosition.x, pr.y + ref.y * pr.height + anchoredPosition.y};
  // Read from the right: scale, rotate, move to the pivot's place, then the parent's transform.
  return parentToWorld() * Affine2::Translate(pos) * Affine2::Rotate(localRotation) *
         Affine2::Scale({localScale.x, localScale.y});
}

float RectTransform::worldRotation() const {
  float r = localRotation;
  for (GameObject* p = m_owner ? m_owner->parent() : nullptr; p; p = p->parent()) r += p->rect().localRotation;
  return r;
}

void RectTransform::SetWorldRotation(float degrees) {
  float parentRotation = 0;
  for (GameObject* p = m_owner ? m_owner->parent() : nullptr; p; p = p->parent())
    parentRotation += p->rect().localRotation;
  localRotation = degrees - parentRotation;
}

Rect RectTransform::WorldBounds() const {
  Affine2 m = localToWorld();
  Rect r = rect();
  Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}), m.Apply({r.x, r.y + r.height}),
                  m.Apply({r.x + r.width, r.y + r.height})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

RectTransform& RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  // Margins of 30 left and 10 right on a 1080 wide parent give width 1040, centred 10 right of the
  // middle: from 30 to 1070.
  sizeDelta = {-(left + right), -(bottom + top)};
  anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
  return *this;
}

RectTransform& RectTransform::Anchor(Vector2 anchor, Vector2 position, Vector2 sz) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = sz;
  return *this;
}

}  // namespace engine
