/*
 * Declares the tree node that owns its components and layout box and points to its scene, parent
 * and children without owning them. AddComponent builds a component and hands it to Attach, which
 * stores it and brings it into a scene already awake; lookups then find it by type. SetActive
 * works through RefreshActive, which carries the state down the tree.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/RectTransform.h"

namespace engine {

class Scene;

class GameObject {
 public:
  GameObject(Scene* scene, std::string name, GameObject* parent);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return m_name; }
  std::string path() const;
  GameObject* parent() const { return m_parent; }
  const std::vector<GameObject*>& children() const { return m_children; }
  RectTransform& rect() { return m_rect; }
  const RectTransform& rect() const { return m_rect; }
  Scene& scene() const { return *m_scene; }

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);
  bool destroyed() const { return m_destroyed; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // Ownership moves into m_components here; the raw pointer taken before stays valid because the
    // component itself does not move.
    Attach(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    // Matches derived types too, in the order of adding, and passes over destroyed components.
    for (auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
  }

  template <class T>
  T* GetComponentInChildren() const {
    // Depth first: this object, then each child's whole subtree before the next child. Inactive
    // children are searched as well.
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : m_children)
      if (auto* t = child->GetComponentInChildren<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

  // Descendant by relative path "A/B/C".
  GameObject* Find(std::string_view relativePath) const;
  int SiblingIndex() const;

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);

  Scene* m_scene;
  std::string m_name;
  GameObject* m_parent;
  std::vector<GameObject*> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  RectTransform m_rect;
  bool m_activeSelf = true;
  // Cached: m_activeSelf combined with the parent's own cached value.
  bool m_activeInHierarchy = true;
  bool m_destroyed = false;
};

// Defined here because it needs the complete GameObject; a component not attached yet gets null.
template <class T>
T* Component::GetComponent() const {
  return m_object ? m_object->GetComponent<T>() : nullptr;
}

}  // namespace engine
