/*
 * Keeps the object tree's active state in step and tells the scene which components to enable or
 * disable. An object is active in the hierarchy when its own flag and its ancestors' flags are on;
 * the combined result is cached on each object and pushed down to the children on a change.
 * Component calls go through the scene and start once it is awake.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Scene.h"

namespace engine {

// Does not enter itself in the parent's m_children; that is left to the caller.
GameObject::GameObject(Scene* scene, std::string name, GameObject* parent)
    : m_scene(scene), m_name(std::move(name)), m_parent(parent), m_rect(this) {
  m_activeInHierarchy = parent ? parent->activeInHierarchy() : true;
}

GameObject::~GameObject() = default;

std::string GameObject::path() const { return m_parent ? m_parent->path() + "/" + m_name : m_name; }

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active || m_destroyed) return;
  m_activeSelf = active;
  RefreshActive(m_parent ? m_parent->activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && m_activeSelf;
  // An unchanged result means the subtree is unchanged too: a child switched off itself stops the
  // walk when its parent turns on.
  if (now == m_activeInHierarchy) return;
  m_activeInHierarchy = now;
  if (m_scene->awake()) {
    // Index loop: a step may add components to this object.
    for (size_t i = 0; i < m_components.size(); ++i) {
      Component* c = m_components[i].get();
      if (c->destroyed()) continue;
      if (!now) m_scene->routines().StopAllOf(c);
      m_scene->ChangeEnabled(c, now && c->enabled());
    }
  }
  for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->RefreshActive(m_activeInHierarchy);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->m_object = this;
  m_components.push_back(std::move(c));
  m_scene->MarkDirty();
  // In a scene not yet awake the component is stored and not called.
  if (m_scene->awake()) {
    m_scene->AwakeComponent(raw);
    if (m_activeInHierarchy && raw->enabled()) m_scene->ChangeEnabled(raw, true);
  }
}

GameObject* GameObject::Find(std::string_view relativePath) const {
  const GameObject* current = this;
  while (!relativePath.empty() && current) {
    size_t slash = relativePath.find('/');
    std::string_view part = relativePath.substr(0, slash);
    // The first live child of that name wins. An empty path gives this object, and "A/" gives the
    // same as "A".
    const GameObject* next = nullptr;
    for (auto* child : current->m_children)
      if (!child->destroyed() && child->name() == part) {
        next = child;
        break;
      }
    current = next;
    relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

int GameObject::SiblingIndex() const {
  const auto& list = m_parent ? m_parent->m_children : m_scene->roots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

}  // namespace engine
