#pragma once
// GameObject: a named node of the scene with one Transform and the
// components it owns, in the order they were added.
//
// An object is active in the hierarchy when it and all its parents are active
// (`activeSelf`). Deactivating an object disables its components' callbacks
// and stops their routines; activating it again re-enables them.
// Create, destroy and instantiate objects through the World.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Component;

class GameObject final : public Object {
 public:
  GameObject();

  // --- Identity
  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int layer = 0;  // free for the renderer and physics filters

  // --- Activity
  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // --- Hierarchy
  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }
  std::string Path() const;  // "Root/Child/This", names from the root

  // --- Components
  const std::vector<Component*>& components() const { return _components; }
  template <class T>
  T* GetComponent() const {
    for (Component* c : _components)
      if (auto* t = ObjectCast<T>(c); t && !IsBeingRemoved(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (Component* c : _components)
      if (auto* t = ObjectCast<T>(c); t && !IsBeingRemoved(c)) out.push_back(t);
    return out;
  }
  // Depth first from this object; `includeInactive` also searches inactive objects.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;  // this object first, then each parent
  template <class T, class... A>
  T& AddComponent(A&&... args);  // defined in world.h

 private:
  friend class World;
  static bool IsBeingRemoved(const Component* c);

  std::string _name = "GameObject";
  std::string _tag = "Untagged";
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  Transform _transform;
  std::vector<Component*> _components;  // owned by the World's object table
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : _transform.children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !_activeInHierarchy) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : _transform.children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &_transform; t; t = t->parent())
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace engine
