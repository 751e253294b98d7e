#pragma once
// World: one running game. It owns every object, the clocks, the random
// source, the log, the routines and the engine services (save, input, physics,
// renderer...). Nothing of the game is static: tests make a fresh World each.
//
// The player loop, one frame (Frame):
//   input -> pending Starts -> fixed steps (each: FixedUpdate, physics, contacts, then the Starts of what
//   they made)
//   -> pending Starts -> Update -> routines -> tweens and delayed calls
//   -> LateUpdate -> camera brain -> render -> end-of-frame destruction
// A component never gets FixedUpdate or Update before its Start.
//
// Structural changes are safe at any time: objects created during a pass join
// the next one, and destruction always waits for the end of the frame.
#include <array>
#include <cassert>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

// An engine subsystem hooked into the player loop at fixed points.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void OnInput() {}             // start of the frame
  virtual void OnPhysicsStep(float) {}  // after FixedUpdate, once per fixed step
  virtual void OnAfterUpdate() {}       // after routines: tweens, delayed calls
  virtual void OnAfterLateUpdate() {}   // camera brain
  virtual void OnRender() {}            // drawing
};

class World {
 public:
  explicit World(std::uint64_t seed = 1);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time time;
  Random random;
  Log log;
  std::uint64_t seed() const { return _seed; }  // what every random source of this world derives from
  WorldHandle handle() const {
    return _handle;
  }  // what a Ref keeps: resolves to nothing once this World is gone

  // --- Objects
  GameObject& CreateGameObject(std::string name = "GameObject", GameObject* parent = nullptr);
  template <class T, class... A>
  T& AddComponent(GameObject& go, A&&... args);
  // Frees the object (with its children) or the component at the end of the frame.
  void Destroy(Object& object);
  void Destroy(Object* object) {
    if (object) Destroy(*object);
  }
  Object* Resolve(ObjectId id) const;
  bool IsAlive(ObjectId id) const { return Resolve(id) != nullptr; }
  const std::vector<GameObject*>& rootObjects() const { return _roots; }
  // How many exist (the stats overlay shows them); exact between frames.
  std::size_t componentCount() const { return _components.size(); }
  std::size_t gameObjectCount() const { return _slots.size() - 1 - _freeSlots.size() - _components.size(); }
  GameObject* Find(std::string_view path) const;  // "Root/Child" by names, active or not
  template <class T>
  T* FindFirstActive() const;  // first component of type T on an active object, in creation order
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const;

  // --- Batches: every Awake of a batch runs before any Start; objects are woken in creation order.
  void BeginBatch() { ++_batchDepth; }
  void EndBatch();

  // --- Activity changes (called by GameObject::SetActive, Component::SetEnabled, Transform::SetParent and
  // Transform::SetSiblingIndex)
  void SetActive(GameObject& go, bool active);
  void SetEnabled(Component& c, bool enabled);
  void OnParentChanged(GameObject& go);
  void OnSiblingsReordered() { ++_hierarchyVersion; }
  int RootIndexOf(const GameObject& go) const;
  void SetRootIndex(GameObject& go, int index);
  // Changes whenever an object or component is made or destroyed, or an object is (de)activated, moved to
  // another parent or among its siblings: what a cache built from the hierarchy compares against.
  std::uint64_t hierarchyVersion() const { return _hierarchyVersion; }

  // --- The player loop
  void Frame(double realDeltaSeconds);  // one whole frame
  int frameCount() const { return time.frameCount(); }
  void AddSystem(WorldSystem& system) { _systems.push_back(&system); }
  void RemoveSystem(WorldSystem& system);  // safe during a phase: its slot empties, the list closes up later
  RoutineScheduler& routines() { return _routines; }

  // --- Debug overlay (the window calls these while its overlay is up)
  void RunOnGUI();             // OnGUI of every live component that overrides it, in creation order
  bool HasOnGUIUsers() const;  // whether such a component is live now: the overlay is then wanted

  // --- Services: one instance per type, made on first use when default-constructible
  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;
  template <class T>
  T& SetService(std::unique_ptr<T> service);

  // --- Slots for one-per-scene components, one per type T; the reference stays valid for the World's life
  template <class T>
  ObjectId& SingletonSlot();

 private:
  struct Slot {
    std::unique_ptr<Object> object;
    std::uint32_t generation = 1;
  };
  struct ServiceHolder {
    virtual ~ServiceHolder() = default;
  };
  template <class T>
  struct ServiceOf final : ServiceHolder {
    explicit ServiceOf(std::unique_ptr<T> v) : value(std::move(v)) {}
    std::unique_ptr<T> value;
  };

  // A small number for each type asked about, the same in every World: the
  // index of its slot, found without hashing the type's name on every call.
  static std::size_t NextTypeKey();
  template <class T>
  static std::size_t TypeKey() {
    static const std::size_t key = NextTypeKey();
    return key;
  }

  ObjectId Register(std::unique_ptr<Object> object);
  void Wake(Component& c);
  void RefreshLiveness(Component& c);  // OnEnable/OnDisable as the live state changed
  void RefreshHierarchy(GameObject& go, bool parentActive);
  void RunPendingStarts();
  bool IsLive(const Component& c) const;
  void ProcessDestroyed();
  void DestroyNow(GameObject& go);
  void TearDownComponent(Component& c);
  void Free(Object& object);
  template <class F>
  void ForEachLive(const std::vector<Component*>& users, F&& f);
  template <class F>
  void ForEachSystem(F&& f);

  std::uint64_t _seed = 1;
  WorldHandle _handle;
  std::vector<Slot> _slots;  // slot 0 stays empty: the null id
  std::vector<std::uint32_t> _freeSlots;
  std::vector<GameObject*> _roots;
  std::vector<Component*> _components;  // creation order; the update order
  // For each frame callback, the components whose type overrides it, in
  // creation order: a phase walks only those (most components override none).
  enum Callback { kFixedUpdate, kUpdate, kLateUpdate, kOnGUI, kCallbackCount };
  std::array<std::vector<Component*>, kCallbackCount> _callbackUsers;
  // Lists `c` for `callback`, noted on `c`, so freeing it searches only the lists that hold it.
  void JoinCallbackList(Component& c, Callback callback) {
    _callbackUsers[callback].push_back(&c);
    c._callbackLists |= static_cast<std::uint8_t>(1u << callback);
  }
  std::vector<ObjectId> _pendingStart;
  std::vector<ObjectId> _starting;  // the Starts being run; kept, with _pendingStart, to reuse their memory
  // What RefreshHierarchy walks, as each call found it: each call's part sits above its caller's.
  std::vector<Component*> _refreshComponents;
  std::vector<Transform*> _refreshChildren;
  std::vector<ObjectId> _pendingDestroy;
  std::vector<Component*> _batchNew;
  int _batchDepth = 0;
  bool _componentsDirty = false;
  std::uint64_t _hierarchyVersion = 0;
  RoutineScheduler _routines{time};
  std::vector<WorldSystem*> _systems;
  std::vector<std::unique_ptr<ServiceHolder>> _services;  // by TypeKey: a lookup is an index, not a hash
  std::deque<ObjectId> _singletonSlots;  // by TypeKey; a deque, so growing keeps handed-out references
};

// ---------------------------------------------------------------------------

// Whether a component type overrides a frame callback: an inherited one keeps
// the base's member type (`&T::Update` is then `void (Component::*)()`); an
// override (public, like every callback) changes it.
template <class Member>
inline constexpr bool kOverrides = !std::is_same_v<Member, void (Component::*)()>;

template <class T, class... A>
T& World::AddComponent(GameObject& go, A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive from engine::Component");
  auto owned = std::make_unique<T>(std::forward<A>(args)...);
  T& c = *owned;
  c._gameObject = &go;
  Register(std::move(owned));
  go._components.push_back(&c);
  c._creationIndex = _components.size();
  _components.push_back(&c);
  if constexpr (kOverrides<decltype(&T::FixedUpdate)>) JoinCallbackList(c, kFixedUpdate);
  if constexpr (kOverrides<decltype(&T::Update)>) JoinCallbackList(c, kUpdate);
  if constexpr (kOverrides<decltype(&T::LateUpdate)>) JoinCallbackList(c, kLateUpdate);
  if constexpr (kOverrides<decltype(&T::OnGUI)>) JoinCallbackList(c, kOnGUI);
  if (_batchDepth > 0)
    _batchNew.push_back(&c);
  else
    Wake(c);
  return c;
}

template <class T, class... A>
T& GameObject::AddComponent(A&&... args) {
  return world().AddComponent<T>(*this, std::forward<A>(args)...);
}

template <class T>
T* World::FindFirstActive() const {
  for (Component* c : _components)
    if (auto* t = ObjectCast<T>(c); t && !c->IsDestroying() && c->gameObject().activeInHierarchy()) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindAll(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : _components)
    if (auto* t = ObjectCast<T>(c);
        t && !c->IsDestroying() && (includeInactive || c->gameObject().activeInHierarchy()))
      out.push_back(t);
  return out;
}

template <class T>
ObjectId& World::SingletonSlot() {
  const std::size_t key = TypeKey<T>();
  if (key >= _singletonSlots.size()) _singletonSlots.resize(key + 1);
  return _singletonSlots[key];
}

template <class T>
T& World::Service() {
  if (T* existing = FindService<T>()) return *existing;
  return SetService(std::make_unique<T>());
}

template <class T>
T* World::FindService() const {
  const std::size_t key = TypeKey<T>();
  const ServiceHolder* held = key < _services.size() ? _services[key].get() : nullptr;
  return held ? static_cast<const ServiceOf<T>*>(held)->value.get() : nullptr;
}

template <class T>
T& World::SetService(std::unique_ptr<T> service) {
  T& ref = *service;
  const std::size_t key = TypeKey<T>();
  if (key >= _services.size()) _services.resize(key + 1);
  _services[key] = std::make_unique<ServiceOf<T>>(std::move(service));
  return ref;
}

}  // namespace engine
