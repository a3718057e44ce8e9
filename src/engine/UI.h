#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/I18n.h"
#include "engine/Math.h"
#include "engine/Resources.h"

namespace engine {

// Something drawn: its component `enabled` flag shows or hides it (blinking
// toggles it); a raycast target catches pointer presses.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Moves on its own, for the look only (the falling background): a frame
  // in which nothing else changed may be drawn less often.
  bool ambient = false;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  SpritePtr sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float sliceBorder = 0;  // corner size in canvas units for Sliced

  void SetFillAmount(float v) { fillAmount = Clamp01(v); }
};

class Text : public Graphic {
 public:
  enum class Align {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };

  std::string text;
  float fontSize = 48;
  Align alignment = Align::MiddleCenter;
  bool wrap = true;
  // Centre the ink of the glyphs rather than the font's line box.
  bool centerOnGlyphs = false;
  // Shrink the font until the text fits its box.
  bool bestFit = false;
  float outlineWidth = 0;
  Color outlineColor = Color::Black();
  // Shown as written in every language: the question bank's own texts,
  // names, keys, licences. The catalogue check lets it through.
  bool verbatim = false;

  Text() { raycastTarget = false; }

  // Shows a catalogue text in the player's language and keeps its source,
  // so a change of language shows it again in the new one.
  void Set(Msg source);
  // The text in the current language again, while it still shows what Set
  // gave it; a text written since (a number, a name) is left as it is.
  void Retranslate();
  const std::string& source() const { return m_source; }

  // The player's text size: every text is drawn this much larger. Texts
  // that fit their box (bestFit) still shrink to fit, so nothing leaves its
  // button; the others grow as far as their box lets them.
  static float FitScale() { return s_fitScale; }
  static void SetFitScale(float scale) { s_fitScale = scale > 0 ? scale : 1; }

 private:
  static inline float s_fitScale = 1;
  std::string m_source;
  std::string m_shown;  // what Set showed, to tell a later write apart
};

// Something pressable: receives the pointer through the hit-test path.
class Selectable : public Component {
 public:
  bool interactable = true;
  bool pressed() const { return m_pressed; }
  virtual void OnPointerDown(Vector2) { m_pressed = true; }
  virtual void OnPointerDrag(Vector2) {}
  virtual void OnPointerUp(Vector2, bool inside) {
    (void)inside;
    m_pressed = false;
  }

 protected:
  bool m_pressed = false;
};

class Button : public Selectable {
 public:
  using Listener = std::function<void()>;
  void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { m_listeners.clear(); }
  size_t listenerCount() const { return m_listeners.size(); }
  // Calls the listeners as a click would, interactable or not.
  void Invoke();
  void OnPointerUp(Vector2 p, bool inside) override;

 private:
  std::vector<Listener> m_listeners;
};

class Slider : public Selectable {
 public:
  using Listener = std::function<void(float)>;
  float minValue = 0;
  float maxValue = 1;
  // Objects whose anchors follow the value (optional).
  class GameObject* fillRect = nullptr;
  class GameObject* handleRect = nullptr;

  float value() const { return m_value; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void AddListener(Listener l) { m_listeners.push_back(std::move(l)); }
  void RemoveAllListeners() { m_listeners.clear(); }

  void OnPointerDown(Vector2 p) override;
  void OnPointerDrag(Vector2 p) override;

 private:
  void Set(float v, bool notify);
  void FromPointer(Vector2 p);
  void UpdateVisuals();
  float m_value = 0;
  std::vector<Listener> m_listeners;
};

// Pointer presses go to the topmost raycast target under the pointer and
// then to the nearest Selectable on it or its parents. Hover, the wheel and
// the keyboard's Enter on the focused control take the same path, so what
// blocks a press blocks them too.
class EventSystem {
 public:
  static Graphic* RaycastTop(class Scene& scene, Vector2 canvasPoint);
  // The live Selectable a press at p would reach, or null.
  static Selectable* SelectableAt(Scene& scene, Vector2 canvasPoint);
  // The pointer is over p without a button held: what it would press is
  // the hovered control (drawn highlighted).
  static void PointerHover(Scene& scene, Vector2 canvasPoint);
  static void PointerLeave();
  static Selectable* Hovered();
  // The wheel turned over p: a slider there moves by a tenth of its range a
  // notch. True when a slider took it.
  static bool Scroll(Scene& scene, Vector2 canvasPoint, float notches);
  // The control the keyboard is on (drawn with a ring); a pointer press
  // clears it.
  static void SetFocus(Selectable* s);
  static Selectable* Focused();
  static void PointerDown(Scene& scene, Vector2 canvasPoint);
  static void PointerMove(Scene& scene, Vector2 canvasPoint);
  static void PointerUp(Scene& scene, Vector2 canvasPoint);
  // Down and up at one point.
  static void Tap(Scene& scene, Vector2 canvasPoint);
  static void Reset();
};

}  // namespace engine
