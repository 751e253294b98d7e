/*
 * Owns the objects of one World in a table of slots and drives them from creation to destruction.
 * An ObjectId pairs a slot index with a generation, so the id of a freed object resolves to null
 * even after its slot is reused. Components pass from Awake through OnEnable to Start, with
 * RefreshLiveness comparing what a component should be with what it was last told. Frame runs the
 * phases in a fixed order. Destroy only marks and queues; the memory is freed in ProcessDestroyed,
 * which Frame calls after rendering.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "engine/core/slot_list.h"

namespace engine {

namespace {

// The table of live worlds behind WorldHandle. Worlds live on the thread that
// made them; the table never moves, so a handle resolves without a lock.
constexpr std::uint32_t kMaxWorlds = 1024;
struct WorldSlot {
  World* world = nullptr;
  std::uint32_t generation = 1;
};
std::array<WorldSlot, kMaxWorlds> gWorlds;  // slot 0 stays empty: the null handle
std::mutex gWorldsMutex;

WorldHandle TakeWorldSlot(World& world) {
  std::lock_guard lock(gWorldsMutex);
  for (std::uint32_t i = 1; i < kMaxWorlds; ++i) {
    if (gWorlds[i].world) continue;
    gWorlds[i].world = &world;
    return {i, gWorlds[i].generation};
  }
  std::fprintf(stderr, "World: more than %u worlds at once\n", kMaxWorlds - 1);
  std::abort();
}

void GiveBackWorldSlot(WorldHandle handle) {
  std::lock_guard lock(gWorldsMutex);
  gWorlds[handle.slot].world = nullptr;
  // Handles to the closed World carry the old generation, so they stay null even when another
  // World takes this slot.
  ++gWorlds[handle.slot].generation;
  gObjectFrees.fetch_add(1, std::memory_order_relaxed);  // Refs into this World look again
}

}  // namespace

World* WorldHandle::get() const {
  if (slot == 0 || slot >= kMaxWorlds) return nullptr;
  const WorldSlot& s = gWorlds[slot];
  return s.generation == generation ? s.world : nullptr;
}
WorldHandle HandleOf(const World* world) {
  return world ? world->handle() : WorldHandle{};
}

bool IsAlive(WorldHandle handle, ObjectId id) {
  const World* world = handle.get();
  return world && world->IsAlive(id);
}
Object* ResolveObject(WorldHandle handle, ObjectId id) {
  const World* world = handle.get();
  return world ? world->Resolve(id) : nullptr;
}
void FailEmptyRef(const char* typeName) {
  std::fprintf(stderr, "Ref<%s>: dereferenced an empty reference (test it with `if (ref)` first)\n",
               typeName);
  std::abort();
}

std::size_t World::NextTypeKey() {
  static std::atomic<std::size_t> next{0};
  // Relaxed order is enough: the keys only have to differ, and fetch_add hands out no value twice.
  return next.fetch_add(1, std::memory_order_relaxed);
}

World::World(std::uint64_t seed) : random(seed), _seed(seed), _handle(TakeWorldSlot(*this)) {
  // A placeholder at index 0, which Resolve refuses, so that no object gets that index.
  _slots.emplace_back();
}

World::~World() {
  // Everything gets its OnDisable and OnDestroy while services still exist.
  for (GameObject* root : std::vector<GameObject*>(_roots)) Destroy(*root);
  ProcessDestroyed();
  _services.clear();
  // Given back last, so that handles to this World still resolve during the callbacks above.
  GiveBackWorldSlot(_handle);
}

ObjectId World::Register(std::unique_ptr<Object> object) {
  const std::uint32_t index = TakeSlot(_slots, _freeSlots);
  ++_hierarchyVersion;
  Slot& slot = _slots[index];
  object->_world = this;
  object->_id = {index, slot.generation};
  slot.object = std::move(object);
  return slot.object->_id;
}

Object* World::Resolve(ObjectId id) const {
  if (id.index == 0 || id.index >= _slots.size()) return nullptr;
  const Slot& slot = _slots[id.index];
  return slot.generation == id.generation ? slot.object.get() : nullptr;
}

GameObject& World::CreateGameObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>();
  GameObject& go = *owned;
  go._name = std::move(name);
  Register(std::move(owned));
  if (parent) {
    // Linked by hand rather than through SetParent, so no callbacks run here and the parent's
    // activity has to be copied. The new transform starts with all its world values stale and
    // needs no marking.
    go._transform._parent = &parent->_transform;
    parent->_transform._children.push_back(&go._transform);
    go._activeInHierarchy = parent->_activeInHierarchy;
  } else {
    _roots.push_back(&go);
  }
  return go;
}

GameObject* World::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (GameObject* root : _roots) {
    if (root->IsDestroying() || root->name() != first) continue;
    if (slash == std::string_view::npos) return root;
    // When the rest of the path is missing under this root, the search goes on with the next root
    // of the same name.
    if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

// --- Lifecycle -------------------------------------------------------------

bool World::IsLive(const Component& c) const {
  return c._enabled && c._awoken && !c._removed && c._gameObject->activeInHierarchy();
}

void World::Wake(Component& c) {
  if (c._awoken || !c._gameObject->activeInHierarchy() || c.IsDestroying()) return;
  // Set before Awake, so a change of state made inside Awake cannot wake the component a second
  // time. A disabled component is woken too; only OnEnable waits for it to be enabled.
  c._awoken = true;
  c.Awake();
  RefreshLiveness(c);
}

void World::RefreshLiveness(Component& c) {
  if (!c._awoken) {
    Wake(c);
    return;
  }
  const bool live = IsLive(c) && !c.IsDestroying();
  if (live && !c._enableCalled) {
    // The flag changes before the callback, so a component that disables itself in OnEnable gets
    // its OnDisable from the nested call, and none twice.
    c._enableCalled = true;
    c.OnEnable();
    if (!c._started) _pendingStart.push_back(c.id());
  } else if (!live && c._enableCalled) {
    c._enableCalled = false;
    c.OnDisable();
  }
}

void World::EndBatch() {
  assert(_batchDepth > 0 && "World::EndBatch without BeginBatch");
  if (--_batchDepth > 0) return;
  std::vector<Component*> batch;
  // Swapped out first, so a batch opened inside an Awake collects into an empty list of its own.
  batch.swap(_batchNew);
  std::vector<ObjectId> ids;
  ids.reserve(batch.size());
  for (Component* c : batch) ids.push_back(c->id());
  // An Awake may destroy objects of its own batch: wake only what is still there.
  for (ObjectId id : ids)
    if (auto* c = static_cast<Component*>(Resolve(id))) Wake(*c);
}

void World::SetActive(GameObject& go, bool active) {
  if (go._activeSelf == active) return;
  go._activeSelf = active;
  ++_hierarchyVersion;
  const Transform* parent = go._transform.parent();
  RefreshHierarchy(go, parent ? parent->gameObject().activeInHierarchy() : true);
}

void World::OnParentChanged(GameObject& go) {
  ++_hierarchyVersion;
  if (go._transform.parent() == nullptr) {
    if (std::find(_roots.begin(), _roots.end(), &go) == _roots.end()) _roots.push_back(&go);
  } else {
    std::erase(_roots, &go);
  }
  const Transform* parent = go._transform.parent();
  RefreshHierarchy(go, parent ? parent->gameObject().activeInHierarchy() : true);
}

void World::RefreshHierarchy(GameObject& go, bool parentActive) {
  const bool now = parentActive && go._activeSelf;
  const bool changed = now != go._activeInHierarchy;
  go._activeInHierarchy = now;
  // The components and children as they are now: callbacks may add or move some meanwhile. The copies
  // go on shared stacks, so a change of activity allocates nothing once they have grown.
  if (changed) {
    // Nested calls append above this call's range and cut the stack back to where they began, so
    // [first, end) stays intact. They may reallocate it, which is why the loops use indexes and
    // not iterators.
    const std::size_t first = _refreshComponents.size();
    _refreshComponents.insert(_refreshComponents.end(), go._components.begin(), go._components.end());
    const std::size_t end = _refreshComponents.size();
    for (std::size_t i = first; i < end; ++i) {
      Component* c = _refreshComponents[i];
      if (!now) _routines.StopAll(c->id());
      if (_batchDepth > 0 && !c->_awoken) continue;  // the batch wakes it
      RefreshLiveness(*c);
    }
    _refreshComponents.resize(first);
  }
  const std::vector<Transform*>& children = go._transform.children();
  const std::size_t first = _refreshChildren.size();
  _refreshChildren.insert(_refreshChildren.end(), children.begin(), children.end());
  const std::size_t end = _refreshChildren.size();
  for (std::size_t i = first; i < end; ++i) {
    Transform* child = _refreshChildren[i];
    // One moved elsewhere by a callback meanwhile took its new parent's state when it moved.
    if (child->parent() == &go._transform) RefreshHierarchy(child->gameObject(), now);
  }
  _refreshChildren.resize(first);
}

void World::SetEnabled(Component& c, bool enabled) {
  if (c._enabled == enabled) return;
  c._enabled = enabled;
  if (c._awoken) RefreshLiveness(c);
}

int World::RootIndexOf(const GameObject& go) const {
  auto it = std::find(_roots.begin(), _roots.end(), &go);
  return it == _roots.end() ? -1 : static_cast<int>(it - _roots.begin());
}

void World::SetRootIndex(GameObject& go, int index) {
  ++_hierarchyVersion;
  // The object is inserted below whether or not it was found here, so it must be a root. The index
  // counts the other roots: 5 among [A, B, C] puts A last.
  std::erase(_roots, &go);
  index = std::clamp(index, 0, static_cast<int>(_roots.size()));
  _roots.insert(_roots.begin() + index, &go);
}

// --- The player loop -------------------------------------------------------

template <class F>
void World::ForEachLive(const std::vector<Component*>& users, F&& f) {
  const std::size_t count = users.size();  // components added meanwhile wait for the next pass
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = users[i];
    // Tested just before each call, so a component that an earlier callback disabled or destroyed
    // is passed over in this same pass.
    if (c->_started && !c->IsDestroying() && IsLive(*c)) f(*c);
  }
}

// Indexes rather than a copy: no allocation per phase; systems added meanwhile join this phase.
template <class F>
void World::ForEachSystem(F&& f) {
  for (std::size_t i = 0; i < _systems.size(); ++i)
    if (WorldSystem* s = _systems[i]) f(s);
}

void World::RemoveSystem(WorldSystem& system) {
  // Emptied rather than erased, so a ForEachSystem under way keeps its place; Frame drops the
  // empty entries at its end.
  std::replace(_systems.begin(), _systems.end(), &system, static_cast<WorldSystem*>(nullptr));
}

void World::RunOnGUI() {
  ForEachLive(_callbackUsers[kOnGUI], [](Component& c) { c.OnGUI(); });
}

bool World::HasOnGUIUsers() const {
  const std::vector<Component*>& users = _callbackUsers[kOnGUI];
  return std::any_of(users.begin(), users.end(),
                     [this](const Component* c) { return c->_started && !c->IsDestroying() && IsLive(*c); });
}

void World::RunPendingStarts() {
  while (!_pendingStart.empty()) {
    _starting.swap(_pendingStart);  // what these Starts enable waits in _pendingStart for the next round
    for (ObjectId id : _starting) {
      auto* c = static_cast<Component*>(Resolve(id));
      // A component switched off and on again before its Start is queued twice; the second entry
      // ends here.
      if (!c || c->_started || c->IsDestroying()) continue;
      if (!IsLive(*c)) continue;  // OnEnable queues it again when it comes back
      c->_started = true;
      c->Start();
    }
    _starting.clear();
  }
}

void World::Frame(double realDeltaSeconds) {
  time.BeginFrame(realDeltaSeconds);
  ForEachSystem([](WorldSystem* s) { s->OnInput(); });
  RunPendingStarts();
  // With steps of 0.02, a frame of 0.05 game seconds takes two and leaves 0.01 banked; the next
  // such frame has 0.06 and takes three.
  while (time.BeginFixedStep()) {
    ForEachLive(_callbackUsers[kFixedUpdate], [](Component& c) { c.FixedUpdate(); });
    ForEachSystem([this](WorldSystem* s) { s->OnPhysicsStep(time.fixedDeltaTime); });
    time.EndFixedStep();
    // After EndFixedStep, so these Starts read the frame's clock, and before the next step, so
    // that what this one enabled can take part in it.
    RunPendingStarts();
  }
  RunPendingStarts();
  // A paused world reaches only what runs through the pause (its screens).
  const bool paused = time.paused();
  ForEachLive(_callbackUsers[kUpdate], [paused](Component& c) {
    if (!paused || c.RunsWhilePaused()) c.Update();
  });
  // Routines are started by Component::StartRoutine alone, so every owner is a component.
  const auto ownerRuns = [this](ObjectId owner) {
    auto* c = static_cast<Component*>(Resolve(owner));
    return c && !c->IsDestroying() && c->gameObject().activeInHierarchy();
  };
  if (!paused)
    _routines.Run(ownerRuns);
  else
    _routines.Run(ownerRuns, [this](ObjectId owner) {
      auto* c = static_cast<Component*>(Resolve(owner));
      return c && !c->RunsWhilePaused();
    });
  ForEachSystem([](WorldSystem* s) { s->OnAfterUpdate(); });
  ForEachLive(_callbackUsers[kLateUpdate], [paused](Component& c) {
    if (!paused || c.RunsWhilePaused()) c.LateUpdate();
  });
  ForEachSystem([](WorldSystem* s) { s->OnAfterLateUpdate(); });
  ForEachSystem([](WorldSystem* s) { s->OnRender(); });
  // After rendering, so an object destroyed during the frame can still be resolved by id until
  // here.
  ProcessDestroyed();
  std::erase(_systems, nullptr);
}

// --- Destruction -----------------------------------------------------------

void World::Destroy(Object& object) {
  if (object._destroying) return;
  ++_hierarchyVersion;
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    // The whole subtree reads as destroying at once, so nothing of it gets another callback this frame.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->_destroying = true;
      for (Component* c : g->_components) c->_destroying = true;
      for (Transform* child : g->_transform.children()) stack.push_back(&child->gameObject());
    }
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    c->_destroying = true;
    c->_removed = true;
  }
  // Queued by id, not by pointer: a component queued on its own may be freed with its GameObject
  // first, and its id then resolves to null.
  _pendingDestroy.push_back(object.id());
}

void World::TearDownComponent(Component& c) {
  if (c._enableCalled) {
    c._enableCalled = false;
    c.OnDisable();
  }
  // The routines end between OnDisable and OnDestroy, so one started in OnDisable is caught as
  // well.
  _routines.StopAll(c.id());
  // OnDestroy answers Awake: a component that never woke gets neither.
  if (c._awoken) c.OnDestroy();
}

void World::DestroyNow(GameObject& go) {
  // Children first, so a parent's OnDestroy can still see nothing half-freed below it.
  for (Transform* child : std::vector<Transform*>(go._transform.children())) DestroyNow(child->gameObject());
  // All are torn down before the first is freed, so an OnDestroy can still reach its sibling
  // components.
  for (Component* c : std::vector<Component*>(go._components)) TearDownComponent(*c);
  go._transform.DetachFromParent();
  std::erase(_roots, &go);
  for (Component* c : go._components) Free(*c);
  go._components.clear();
  Free(go);
}

void World::Free(Object& object) {
  const std::uint32_t index = object._id.index;
  ++_hierarchyVersion;
  if (auto* c = dynamic_cast<Component*>(&object)) {
    assert(_components[c->_creationIndex] == c && "World: a component's creation index is stale");
    // Left as a gap, so the creation indexes of the other components stay right until
    // ProcessDestroyed closes the gaps and renumbers.
    _components[c->_creationIndex] = nullptr;
    _componentsDirty = true;
    for (int callback = 0; callback < kCallbackCount; ++callback)
      if (c->_callbackLists & (1u << callback)) std::erase(_callbackUsers[callback], c);
  }
  Slot& slot = _slots[index];
  ++slot.generation;
  gObjectFrees.fetch_add(1, std::memory_order_relaxed);  // Refs look again: this one no longer resolves
  // Moved out and destroyed last, when the slot is already empty and listed as free, so a
  // destructor that reaches into the table finds it consistent.
  std::unique_ptr<Object> dying = std::move(slot.object);
  _freeSlots.push_back(index);
  dying.reset();
}

void World::ProcessDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!_pendingDestroy.empty()) {
    std::vector<ObjectId> pending;
    // Swapped out, so what the callbacks destroy gathers in the emptied queue for the next round
    // and this loop's list does not change.
    pending.swap(_pendingDestroy);
    for (ObjectId id : pending) {
      Object* object = Resolve(id);
      if (!object) continue;
      if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(object)) {
        TearDownComponent(*c);
        // Unlinked before it is freed, or the GameObject would keep a dangling pointer.
        std::erase(c->_gameObject->_components, c);
        Free(*c);
      }
    }
  }
  if (_componentsDirty) {
    std::erase(_components, nullptr);
    // [A, null, C] has become [A, C], and C's index goes from 2 to 1.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->_creationIndex = i;
    _componentsDirty = false;
  }
}

}  // namespace engine
