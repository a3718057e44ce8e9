#pragma once
#include <string>

#include "engine/Routine.h"

namespace engine {

class GameObject;
class RectTransform;
class Scene;

// Steps the scene calls, in scene order: Awake once when built (whatever the
// object's flag), OnEnable/OnDisable when activeInHierarchy changes, Start
// once before the first active frame, Update every frame while active.
class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject* gameObject() const { return m_object; }
  RectTransform& rectTransform() const;
  Scene& scene() const;

  bool enabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyed() const { return m_destroyed; }

  template <class T>
  T* GetComponent() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The player chose another language: texts this component composed
  // (counts, filled-in patterns) are made again. Texts set as a Msg are
  // translated again by the scene itself, before this runs.
  virtual void OnLanguageChanged() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* m_object = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_enabledCalled = false;  // OnEnable ran and OnDisable has not
  bool m_destroyed = false;
};

}  // namespace engine
