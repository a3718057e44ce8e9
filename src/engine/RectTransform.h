#pragma once
#include "engine/Math.h"

namespace engine {

class GameObject;

// Layout box of an interface object, in canvas units (reference 1080 x 1920,
// origin at the bottom left, y up).
class RectTransform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};
  Vector2 anchoredPosition{0, 0};
  Vector3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees about the axis out of the screen, counter-clockwise

  explicit RectTransform(GameObject* owner) : m_owner(owner) {}
  GameObject* gameObject() const { return m_owner; }

  // Size of the box after anchors (unscaled).
  Vector2 size() const;
  // The box in its own space, relative to its pivot.
  Rect rect() const;
  // Own space to canvas space.
  Affine2 localToWorld() const;
  Vector2 WorldCenter() const { return localToWorld().Apply(rect().center()); }
  float worldRotation() const;
  void SetWorldRotation(float degrees);
  // Screen-aligned bounds in canvas space.
  Rect WorldBounds() const;

  // Layout helpers for building scenes.
  RectTransform& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  RectTransform& Anchor(Vector2 anchor, Vector2 position, Vector2 size);

 private:
  Rect parentRect() const;
  Affine2 parentToWorld() const;
  GameObject* m_owner;
};

}  // namespace engine
