/*
 * Runs the game's controls and brings the pointer to them. A press is tested against the scene's
 * graphics from the top down, then climbs from the one hit to the nearest active selectable. That
 * control is kept in state shared by the whole file, so drags and the release go to it even after
 * the pointer has left it. Buttons answer a release by calling their listeners, while sliders turn
 * the point into a value on press and drag.
 */
#include "engine/UI.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

void Text::Set(Msg source) {
  m_source = std::string(source.source);
  text = Tr(m_source);
  // Kept apart from `text`, which anyone may write, so Retranslate can see by comparison whether
  // it was.
  m_shown = text;
}

void Text::Retranslate() {
  if (m_source.empty()) return;
  if (text != m_shown) {
    m_source.clear();  // written over since: no longer the catalogue's
    return;
  }
  text = Tr(m_source);
  m_shown = text;
}

void Button::Invoke() {
  // Copy: a listener may remove or replace the listeners.
  auto listeners = m_listeners;
  for (auto& l : listeners) l();
}

void Button::OnPointerUp(Vector2 p, bool inside) {
  // Read first, because the base class clears m_pressed.
  bool wasPressed = m_pressed;
  Selectable::OnPointerUp(p, inside);
  if (wasPressed && inside && interactable && isActiveAndEnabled()) Invoke();
}

float Slider::normalizedValue() const {
  // An empty or reversed range gives 0 instead of a division by zero or a flipped slider.
  return maxValue > minValue ? (m_value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  // std::clamp needs its bounds in order, so a reversed range is sorted first.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  bool changed = v != m_value;
  m_value = v;
  // Done even when the value is the same, since the range or the rects may have changed.
  UpdateVisuals();
  if (changed && notify) {
    auto listeners = m_listeners;
    for (auto& l : listeners) l(v);
  }
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  if (fillRect) {
    // At 25 in 0 to 100 the fill spans anchors 0 to 0.25 and the handle sits at 0.25.
    fillRect->rect().anchorMin = {0, 0};
    fillRect->rect().anchorMax = {n, 1};
  }
  if (handleRect) {
    handleRect->rect().anchorMin = {n, 0};
    handleRect->rect().anchorMax = {n, 1};
  }
}

void Slider::FromPointer(Vector2 p) {
  if (!interactable) return;
  Affine2 inv;
  // A transform scaled to zero has no inverse; the value then stays as it is.
  if (!rectTransform().localToWorld().Invert(inv)) return;
  Vector2 local = inv.Apply(p);
  Rect r = rectTransform().rect();
  // With r.x -100 and width 200, local.x 50 gives 0.75; in a range of 0 to 10 that sets 7.5.
  float n = r.width > 0 ? Clamp01((local.x - r.x) / r.width) : 0;
  SetValue(minValue + n * (maxValue - minValue));
}

void Slider::OnPointerDown(Vector2 p) {
  Selectable::OnPointerDown(p);
  FromPointer(p);
}

void Slider::OnPointerDrag(Vector2 p) {
  if (m_pressed) FromPointer(p);
}

namespace {
Selectable* s_pressed = nullptr;
GameObject* s_pressedObject = nullptr;
Selectable* s_hovered = nullptr;
Selectable* s_focused = nullptr;

bool HitTest(const Graphic& g, Vector2 p) {
  const RectTransform& rt = g.gameObject()->rect();
  Affine2 inv;
  if (!rt.localToWorld().Invert(inv)) return false;
  return rt.rect().Contains(inv.Apply(p));
}

// Disabled selectables are passed over in favour of a parent's. One that is merely not
// interactable is still returned, so callers must check, and it blocks the press rather than
// letting a parent have it.
Selectable* SelectableFor(GameObject* o) {
  for (; o; o = o->parent())
    if (auto* s = o->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

// An object counts as under itself.
bool IsUnder(GameObject* o, GameObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}
}  // namespace

Graphic* EventSystem::RaycastTop(Scene& scene, Vector2 p) {
  const auto& order = scene.Order();
  // Later in scene order is drawn on top.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    auto* g = dynamic_cast<Graphic*>(*it);
    if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (HitTest(*g, p)) return g;
  }
  return nullptr;
}

Selectable* EventSystem::SelectableAt(Scene& scene, Vector2 p) {
  Graphic* top = RaycastTop(scene, p);
  if (!top) return nullptr;
  Selectable* s = SelectableFor(top->gameObject());
  return s && s->interactable ? s : nullptr;
}

void EventSystem::PointerHover(Scene& scene, Vector2 p) { s_hovered = SelectableAt(scene, p); }
void EventSystem::PointerLeave() { s_hovered = nullptr; }
Selectable* EventSystem::Hovered() { return s_hovered && !s_hovered->destroyed() ? s_hovered : nullptr; }

bool EventSystem::Scroll(Scene& scene, Vector2 p, float notches) {
  auto* slider = dynamic_cast<Slider*>(SelectableAt(scene, p));
  if (!slider) return false;
  // In a range of 0 to 10 one notch moves the value by 1; SetValue clamps at the ends and
  // notifies.
  slider->SetValue(slider->value() + notches * 0.1f * (slider->maxValue - slider->minValue));
  return true;
}

void EventSystem::SetFocus(Selectable* s) { s_focused = s; }
Selectable* EventSystem::Focused() { return s_focused && !s_focused->destroyed() ? s_focused : nullptr; }

void EventSystem::PointerDown(Scene& scene, Vector2 p) {
  // Forgotten first, so a press that hits nothing leaves no earlier control to receive drags.
  s_pressed = nullptr;
  s_pressedObject = nullptr;
  Graphic* top = RaycastTop(scene, p);
  if (!top) return;
  Selectable* s = SelectableFor(top->gameObject());
  if (!s || !s->interactable) return;
  s_pressed = s;
  s_pressedObject = s->gameObject();
  s->OnPointerDown(p);
}

void EventSystem::PointerMove(Scene& scene, Vector2 p) {
  (void)scene;
  if (s_pressed && !s_pressed->destroyed()) s_pressed->OnPointerDrag(p);
}

void EventSystem::PointerUp(Scene& scene, Vector2 p) {
  Selectable* s = s_pressed;
  GameObject* obj = s_pressedObject;
  // Cleared before the control is told, so a listener run by the release finds no press in
  // progress and may begin another.
  s_pressed = nullptr;
  s_pressedObject = nullptr;
  if (!s || s->destroyed()) return;
  Graphic* top = RaycastTop(scene, p);
  // Judged by the topmost graphic, not by the control's own area: something now covering a button
  // keeps the release from clicking it.
  bool inside = top && IsUnder(top->gameObject(), obj);
  s->OnPointerUp(p, inside);
}

void EventSystem::Tap(Scene& scene, Vector2 p) {
  PointerDown(scene, p);
  PointerUp(scene, p);
}

void EventSystem::Reset() {
  s_pressed = nullptr;
  s_pressedObject = nullptr;
  s_hovered = nullptr;
  s_focused = nullptr;
}

}  // namespace engine
