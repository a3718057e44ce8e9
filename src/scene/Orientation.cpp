/*
 * Keeps a portrait and a landscape pose for each object and writes the matching one into its
 * rectangle when the canvas changes shape. Add takes the portrait pose from the object as it
 * stands, so finish the portrait layout before calling it.
 */
#include "scene/Orientation.h"

#include "engine/Canvas.h"

namespace scene {

void OrientationLayout::Add(engine::GameObject* o, const Box& landscape, float landscapeScale) {
  if (!o) return;
  const auto& r = o->rect();
  Pose portrait{{r.anchorMin, r.anchorMax, r.anchoredPosition, r.sizeDelta, r.pivot}, r.localScale.x};
  m_entries.push_back({o, portrait, {landscape, landscapeScale}});
  // An object added while landscape is already showing would otherwise stay in portrait until the
  // next change of shape.
  if (m_state == 1) Apply(true);
}

void OrientationLayout::Apply(bool landscape) {
  m_state = landscape ? 1 : 0;
  for (const Entry& e : m_entries) {
    const Pose& p = landscape ? e.landscape : e.portrait;
    auto& r = e.object->rect();
    r.anchorMin = p.box.anchorMin;
    r.anchorMax = p.box.anchorMax;
    r.anchoredPosition = p.box.position;
    r.sizeDelta = p.box.size;
    r.pivot = p.box.pivot;
    // One scale serves x and y, and Add reads it from x alone; z is left as it was.
    r.localScale = {p.scale, p.scale, r.localScale.z};
  }
}

// Before any enable step: a popup's pop-in settles at the scale it finds.
void OrientationLayout::Awake() { Apply(engine::Canvas::Landscape()); }

void OrientationLayout::Update() {
  if (engine::Canvas::Landscape() != (m_state == 1)) Apply(engine::Canvas::Landscape());
}

}  // namespace scene
