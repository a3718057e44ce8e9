/*
 * Keeps a portrait and a landscape pose for each added object and writes one of them into the
 * object's rect. Add and RoomForText fill the entries and Apply sets the rects, noting the shape
 * and text scale it used. Update compares those two notes with the present values and calls Apply
 * again on a difference.
 */
#include "scene/Orientation.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/UI.h"
#include "game/panels/TextSizeSetting.h"

namespace scene {

void OrientationLayout::Add(engine::GameObject* o, const Box& landscape, float landscapeScale) {
  if (!o) return;
  const auto& r = o->rect();
  Pose portrait{{r.anchorMin, r.anchorMax, r.anchoredPosition, r.sizeDelta, r.pivot}, r.localScale.x};
  m_entries.push_back({o, portrait, {landscape, landscapeScale}});
  // In portrait nothing needs moving: the object already stands in the pose just recorded.
  if (m_state == 1) Apply(true);
}

void OrientationLayout::RoomForText(engine::GameObject* o, bool landscape, engine::Vector2 move, engine::Vector2 grow) {
  for (Entry& e : m_entries)
    if (e.object == o) {
      Pose& p = landscape ? e.landscape : e.portrait;
      p.move = move;
      p.grow = grow;
    }
  if (m_state >= 0) Apply(m_state == 1);
}

void OrientationLayout::Apply(bool landscape) {
  m_state = landscape ? 1 : 0;
  m_textScale = engine::Text::FitScale();
  const float largest = game::TextSizeSetting::ScaleFor(game::TextSizeSetting::kLevels - 1);
  // Runs from 0 at normal size to 1 at the largest: if the largest scale were 1.5, a scale of 1.25
  // would give 0.5, half of move and grow.
  const float k = std::clamp((m_textScale - 1) / (largest - 1), 0.0f, 1.0f);
  for (const Entry& e : m_entries) {
    const Pose& p = landscape ? e.landscape : e.portrait;
    auto& r = e.object->rect();
    r.anchorMin = p.box.anchorMin;
    r.anchorMax = p.box.anchorMax;
    r.anchoredPosition = p.box.position + p.move * k;
    r.sizeDelta = p.box.size + p.grow * k;
    r.pivot = p.box.pivot;
    r.localScale = {p.scale, p.scale, r.localScale.z};
  }
}

// Before any enable step: a popup's pop-in settles at the scale it finds.
void OrientationLayout::Awake() { Apply(engine::Canvas::Landscape()); }

void OrientationLayout::Update() {
  if (engine::Canvas::Landscape() != (m_state == 1) || engine::Text::FitScale() != m_textScale)
    Apply(engine::Canvas::Landscape());
}

}  // namespace scene
