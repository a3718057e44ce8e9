#include "game/effects/UIEffectsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"
#include "engine/Motion.h"
#include "engine/Time.h"

namespace game {

using engine::Vector3;

void UIEffectsManager::InverseZoom(engine::RectTransform* panel) {
  if (!panel) return;
  StartRoutine(ScaleDownEffect(panel));
}

engine::Routine UIEffectsManager::ScaleDownEffect(engine::RectTransform* panel) {
  // A panel shown again while its pop-in still runs settles at the size the
  // first pop-in was heading for, not at the enlarged size it happens to
  // have: otherwise each quick reopen leaves it bigger, until its buttons
  // leave the screen.
  auto [it, first] = m_popIns.try_emplace(panel, PopIn{panel->localScale, 0});
  ++it->second.running;
  struct Release {
    std::unordered_map<engine::RectTransform*, PopIn>& popIns;
    engine::RectTransform* panel;
    ~Release() {
      auto found = popIns.find(panel);
      if (found != popIns.end() && --found->second.running <= 0) popIns.erase(found);
    }
  } release{m_popIns, panel};
  (void)first;
  const Vector3 end = it->second.rest;
  const Vector3 start = end * zoomFactor;
  panel->localScale = start;
  float elapsed = 0;
  while (elapsed < zoomDuration) {
    elapsed += engine::Time::deltaTime();
    // Ease-out-back with overshoot 0.3; the clamp cuts the overshoot off, so
    // the end scale is reached at about 77 % of the duration.
    const float p = elapsed / zoomDuration - 1.0f;
    const float e = std::clamp(1.0f + 1.3f * p * p * p + 0.3f * p * p, 0.0f, 1.0f);
    panel->localScale = start + (end - start) * e;
    co_await engine::NextFrame{};
  }
  panel->localScale = end;
}

void UIEffectsManager::PlayPulse(engine::RectTransform* target) {
  if (!target) return;
  StartRoutine(Pulse(target));
}

engine::Routine UIEffectsManager::Pulse(engine::RectTransform* target) {
  const Vector3 rest = target->localScale;
  const Vector3 peak = rest * (1.0f + pulseAmount);
  // The factor is taken before the frame is added, so each half opens on
  // exactly its starting scale.
  float t = 0;
  while (t < pulseDuration) {
    target->localScale = rest + (peak - rest) * engine::Clamp01(t / pulseDuration);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  t = 0;
  while (t < pulseDuration) {
    target->localScale = peak + (rest - peak) * engine::Clamp01(t / pulseDuration);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  target->localScale = rest;
}

void UIEffectsManager::RotateImage(engine::Image* image, float velocidad) {
  if (!image) return;
  // "Reduce motion": upright and white, as at the start of a turn.
  if (engine::Motion::Reduced()) velocidad = 0;
  // Double keeps the angle steady after hours of play.
  const double x = engine::Time::timeAsDouble() * velocidad;
  const double angle = std::clamp(x - std::floor(x / 360.0) * 360.0, 0.0, 360.0);
  image->rectTransform().SetWorldRotation(static_cast<float>(-angle));
  image->color = angle <= 180.0 ? engine::Color::White() : engine::Color::Yellow();
}

void UIEffectsManager::PlayBlink(engine::Graphic* target) {
  if (!target) return;
  StopBlink(target);
  engine::RoutineHandle handle = StartRoutine(Blink(target));
  // A refused start (inactive effects object) leaves nothing to record.
  if (handle) m_blinks[target] = handle;
}

engine::Routine UIEffectsManager::Blink(engine::Graphic* objectRenderer) {
  co_await engine::WaitForSeconds{blinkInterval};
  for (;;) {
    objectRenderer->SetEnabled(!objectRenderer->enabled());
    co_await engine::WaitForSeconds{blinkInterval};
  }
}

void UIEffectsManager::StopBlink(engine::Graphic* target) {
  if (!target) return;
  auto it = m_blinks.find(target);
  if (it == m_blinks.end()) return;
  StopRoutine(it->second);
  m_blinks.erase(it);
  target->SetEnabled(true);
}

void UIEffectsManager::StopAllBlinks() {
  for (auto& [graphic, handle] : m_blinks) {
    graphic->SetEnabled(true);
    StopRoutine(handle);
  }
  m_blinks.clear();
}

void UIEffectsManager::CambiarColorYBrillo(engine::Image* image, bool subir) {
  if (!image) return;
  const float f = subir ? brightnessFactor : -brightnessFactor;
  const engine::Color c = image->color;
  // Unclamped on purpose: a step down and a step up give the colour back.
  image->color = {c.r + f, c.g + f, c.b + f, c.a};
}

}  // namespace game
