#pragma once
// Singleton<T>: the base of every component of which a scene holds exactly one
// (the session controller, the race-stage manager, the vehicle, the cameras...).
//
// Derive with T = the component itself:
//   class GameManager : public game::Singleton<GameManager> {
//     void Awake() override { Singleton::Awake(); /* own work */ }
//   };
// and reach it with GameManager::Request(world) from Start onwards (every
// singleton of a scene has registered by then) or GameManager::Instance(world)
// at any other moment.
//
// The slot of T lives in the World (World::SingletonSlot) and holds an id, so a
// component that was freed, or is being destroyed, reads as empty: a destroyed
// component is never handed out. A singleton lives exactly as long as its scene
// object; nothing carries it over to another scene.
//
// Registration, in Awake:
//   1. slot empty              -> this component is stored;
//   2. slot holds another one  -> this component's whole object is destroyed
//                                 (at the end of the frame); nothing is stored;
//   3. slot holds this one     -> nothing (Instance found it before it woke).
// A duplicate still runs the rest of its derived Awake in full that frame.

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace game {

// The component of type T that `id` names, or nullptr once it was freed or while it is being destroyed.
template <class T>
T* ResolveLive(const engine::World& world, engine::ObjectId id) {
  auto* target = engine::ObjectCast<T>(world.Resolve(id));
  return target && !target->IsDestroying() ? target : nullptr;
}

template <class T>
class Singleton : public engine::Component {
 public:
  // --- Access
  // The registered T; when there is none, the first active T of the world (stored, even when nullptr).
  static T* Instance(engine::World& world);
  // The registered T or nullptr; never searches, never creates.
  static T* Request(engine::World& world);
  // The registered T; when there is none, a new T on a new root object named "GameObject".
  static T* ForceRequest(engine::World& world);

  // --- Lifecycle
  void Awake() override;  // registers, or destroys a duplicate's object

 protected:
  Singleton() = default;

 private:
  static engine::ObjectId& Slot(engine::World& world) { return world.SingletonSlot<T>(); }
  // Only a T's id is ever stored (by its Awake, Instance or ForceRequest), so what lives behind it is a T:
  // no dynamic_cast, on a lookup the car makes many times a frame.
  static T* Stored(engine::World& world) {
    auto* stored = static_cast<T*>(world.Resolve(Slot(world)));
    return stored && !stored->IsDestroying() ? stored : nullptr;
  }
};

// ---------------------------------------------------------------------------

template <class T>
T* Singleton<T>::Instance(engine::World& world) {
  if (T* registered = Stored(world)) return registered;
  T* found = world.FindFirstActive<T>();
  Slot(world) = found ? found->id() : engine::ObjectId{};
  return found;
}

template <class T>
T* Singleton<T>::Request(engine::World& world) {
  return Stored(world);
}

template <class T>
T* Singleton<T>::ForceRequest(engine::World& world) {
  if (T* registered = Stored(world)) return registered;
  T& created = world.AddComponent<T>(world.CreateGameObject());
  // Inside a batch its Awake runs later; storing now lets that Awake recognise itself.
  Slot(world) = created.id();
  return &created;
}

template <class T>
void Singleton<T>::Awake() {
  const T* registered = Stored(world());
  if (!registered) {
    Slot(world()) = id();
  } else if (registered->id() != id()) {
    world().Destroy(gameObject());
  }
}

}  // namespace game
