/*
 * Forwards a component's calls to its object, scene and routine runner. Most need m_object set;
 * SetEnabled and isActiveAndEnabled also cope with null.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

RectTransform& Component::rectTransform() const { return m_object->rect(); }

Scene& Component::scene() const { return m_object->scene(); }

bool Component::isActiveAndEnabled() const {
  return m_enabled && !m_destroyed && m_object && m_object->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // Until the scene is awake, or while the object is inactive, only the flag changes and
  // ChangeEnabled is not called.
  if (m_object && m_object->activeInHierarchy() && scene().awake()) scene().ChangeEnabled(this, enabled);
}

RoutineHandle Component::StartRoutine(Routine routine) { return scene().routines().Start(this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) { scene().routines().Stop(handle); }

void Component::StopAllRoutines() { scene().routines().StopAllOf(this); }

}  // namespace engine
