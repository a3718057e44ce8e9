#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {

// The one scene: owns every object for the life of the app and runs the
// components' steps in scene order (depth first, children in order).
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  static Scene* Current() { return s_current; }

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Marks the object and its subtree destroyed at once; memory is freed at
  // the end of the frame.
  void Destroy(GameObject* object);

  // Creation steps of everything built so far, then the enable steps.
  void Awaken();
  bool awake() const { return m_awake; }

  // One frame of component work: Start, Update, then routine steps.
  void Tick();
  // End-of-frame housekeeping: frees destroyed objects.
  void EndFrame();

  // First component of a kind on an active object, in scene order.
  template <class T>
  T* FindFirst() {
    for (Component* c : Order())
      if (auto* t = dynamic_cast<T*>(c); t && !c->destroyed() && c->gameObject()->activeInHierarchy()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll() {
    std::vector<T*> out;
    for (Component* c : Order())
      if (auto* t = dynamic_cast<T*>(c); t && !c->destroyed()) out.push_back(t);
    return out;
  }

  // Object by absolute path "Canvas/Quiz/Option1".
  GameObject* Find(std::string_view path) const;
  const std::vector<GameObject*>& roots() const { return m_roots; }
  // Components in scene order (rebuilt lazily after structural changes).
  const std::vector<Component*>& Order();
  // Objects in scene order, for drawing.
  const std::vector<GameObject*>& ObjectOrder();

  RoutineScheduler& routines() { return m_routines; }

  // After a change of language: every Text set from a Msg shows it in the
  // new language, then every component's OnLanguageChanged runs, active or
  // not, so a hidden popup is right when it opens.
  void LanguageChanged();

 private:
  friend class GameObject;
  friend class Component;
  void MarkDirty() { m_dirty = true; }
  void Rebuild();
  void AwakeComponent(Component* c);
  void ChangeEnabled(Component* c, bool nowActive);

  static inline Scene* s_current = nullptr;
  std::vector<std::unique_ptr<GameObject>> m_objects;
  std::vector<GameObject*> m_roots;
  std::vector<Component*> m_order;
  std::vector<GameObject*> m_objectOrder;
  std::vector<Component*> m_tickList;
  RoutineScheduler m_routines;
  bool m_dirty = true;
  bool m_awake = false;
  bool m_pendingFree = false;
};

}  // namespace engine
