/*
 * Builds and runs a tree of game objects: ownership sits in one flat list, while roots and
 * children are plain pointers into it. Structural changes only set a dirty flag, and the next
 * request for either order list rebuilds both. A frame is Tick, which awakens the scene the first
 * time, then EndFrame, which frees what Destroy marked. Callbacks may change the tree, so loops
 * that run them walk copies.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/UI.h"

namespace engine {

Scene::Scene() { s_current = this; }

Scene::~Scene() {
  // Components get their disable and destroy steps, as at the end of an app,
  // so single instances let go of themselves before the memory goes.
  m_routines.Clear();
  // A copy, because Destroy erases each root from m_roots.
  auto roots = m_roots;
  for (GameObject* r : roots) Destroy(r);
  // OnDisable or OnDestroy may have started routines since the first Clear.
  m_routines.Clear();
  // A scene constructed later has replaced s_current and stays current.
  if (s_current == this) s_current = nullptr;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto obj = std::make_unique<GameObject>(this, std::move(name), parent);
  GameObject* raw = obj.get();
  m_objects.push_back(std::move(obj));
  if (parent)
    parent->m_children.push_back(raw);
  else
    m_roots.push_back(raw);
  MarkDirty();
  return raw;
}

void Scene::Destroy(GameObject* object) {
  if (!object || object->m_destroyed) return;
  // Each child's Destroy takes it out of m_children: walk a copy.
  std::vector<GameObject*> children = object->m_children;
  for (GameObject* child : children) Destroy(child);
  for (auto& c : object->m_components) {
    if (c->m_destroyed) continue;
    m_routines.StopAllOf(c.get());
    // OnDisable runs only to match an earlier OnEnable; the flag drops first, so a nested
    // ChangeEnabled cannot run it twice.
    if (c->m_enabledCalled) {
      c->m_enabledCalled = false;
      c->OnDisable();
    }
    if (c->m_awoken) c->OnDestroy();
    c->m_destroyed = true;
  }
  object->m_destroyed = true;
  object->m_activeInHierarchy = false;
  if (GameObject* p = object->m_parent) {
    auto& v = p->m_children;
    v.erase(std::remove(v.begin(), v.end(), object), v.end());
  } else {
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), object), m_roots.end());
  }
  // Memory stays until EndFrame, so pointers in m_tickList and other snapshots remain readable
  // this frame.
  m_pendingFree = true;
  MarkDirty();
}

void Scene::AwakeComponent(Component* c) {
  if (c->m_awoken || c->m_destroyed) return;
  c->m_awoken = true;
  c->Awake();
}

void Scene::ChangeEnabled(Component* c, bool nowActive) {
  if (c->m_destroyed || !c->m_awoken) return;
  if (nowActive && !c->m_enabledCalled) {
    c->m_enabledCalled = true;
    c->OnEnable();
  } else if (!nowActive && c->m_enabledCalled) {
    c->m_enabledCalled = false;
    c->OnDisable();
  }
}

// Two passes: every Awake in the snapshot runs before this method's first OnEnable, so OnEnable
// can rely on what other components set up.
void Scene::Awaken() {
  if (m_awake) return;
  m_awake = true;
  std::vector<Component*> snapshot = Order();
  for (Component* c : snapshot) AwakeComponent(c);
  for (Component* c : snapshot)
    if (!c->m_destroyed && c->m_enabled && c->gameObject()->activeInHierarchy()) ChangeEnabled(c, true);
}

void Scene::Rebuild() {
  m_order.clear();
  m_objectOrder.clear();
  // Depth-first without recursion so deep trees cost no stack.
  std::vector<GameObject*> stack(m_roots.rbegin(), m_roots.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    m_objectOrder.push_back(o);
    for (auto& c : o->m_components)
      if (!c->m_destroyed) m_order.push_back(c.get());
    // Pushed in reverse because the stack pops the last first: children B, C go on as C, B, so B's
    // whole subtree precedes C.
    for (auto it = o->m_children.rbegin(); it != o->m_children.rend(); ++it) stack.push_back(*it);
  }
  m_dirty = false;
}

const std::vector<Component*>& Scene::Order() {
  if (m_dirty) Rebuild();
  return m_order;
}

const std::vector<GameObject*>& Scene::ObjectOrder() {
  if (m_dirty) Rebuild();
  return m_objectOrder;
}

void Scene::Tick() {
  if (!m_awake) Awaken();
  const auto& order = Order();
  // Components created during this Tick are not in the copy and wait for the next one.
  m_tickList.assign(order.begin(), order.end());
  for (Component* c : m_tickList) {
    if (!c->m_destroyed && !c->m_started && c->isActiveAndEnabled()) {
      c->m_started = true;
      c->Start();
    }
  }
  for (Component* c : m_tickList)
    if (c->m_started && c->isActiveAndEnabled()) c->Update();
  m_routines.Pump();
}

void Scene::LanguageChanged() {
  const std::vector<Component*> order = Order();
  for (Component* c : order)
    if (auto* t = dynamic_cast<Text*>(c); t && !c->destroyed()) t->Retranslate();
  for (Component* c : order)
    if (!c->destroyed()) c->OnLanguageChanged();
}

void Scene::EndFrame() {
  if (!m_pendingFree) return;
  m_pendingFree = false;
  m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(), [](auto& o) { return o->m_destroyed; }),
                  m_objects.end());
  MarkDirty();
}

// "Canvas/Quiz" looks for "Quiz" under each root named "Canvas" until one has it; inactive roots
// match too, and no match gives null.
GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view root = path.substr(0, slash);
  for (auto* r : m_roots) {
    if (r->name() != root || r->destroyed()) continue;
    if (slash == std::string_view::npos) return r;
    if (auto* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace engine
