#pragma once
#include <cstddef>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/UI.h"

namespace game {

// Short animations on interface elements for the panels and the controller.
// Every effect routine belongs to this component, not to the element, so an
// effect goes on while the panel that asked for it is hidden.
class UIEffectsManager : public engine::Component {
 public:
  // Pulse Objects
  float pulseAmount = 0.8f;
  float pulseDuration = 0.3f;

  // Blink Objects
  float blinkInterval = 0.6f;

  // Brightness factor
  float brightnessFactor = 0.2f;

  // Inverse Zoom Settings
  float zoomFactor = 2.0f;
  float zoomDuration = 1.5f;

  // Pop-in: starts at zoomFactor times the current scale and settles back.
  void InverseZoom(engine::RectTransform* panel);
  // One swell to (1 + pulseAmount) times the current scale and back.
  void PlayPulse(engine::RectTransform* target);
  // Angle and tint follow the game clock; called every frame.
  void RotateImage(engine::Image* image, float velocidad);
  void PlayBlink(engine::Graphic* target);
  void StopBlink(engine::Graphic* target);
  void StopAllBlinks();
  void CambiarColorYBrillo(engine::Image* image, bool subir);

  size_t BlinkCount() const { return m_blinks.size(); }
  bool IsBlinking(const engine::Graphic* target) const {
    return m_blinks.count(const_cast<engine::Graphic*>(target)) != 0;
  }

 private:
  engine::Routine ScaleDownEffect(engine::RectTransform* panel);
  engine::Routine Pulse(engine::RectTransform* target);
  engine::Routine Blink(engine::Graphic* objectRenderer);

  std::unordered_map<engine::Graphic*, engine::RoutineHandle> m_blinks;
  // Rest scale of each panel with a pop-in running, and how many run on it.
  struct PopIn {
    engine::Vector3 rest;
    int running = 0;
  };
  std::unordered_map<engine::RectTransform*, PopIn> m_popIns;
};

}  // namespace game
