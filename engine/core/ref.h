#pragma once
// Ref<T>: the only way one component keeps another across frames.
//
// A small generation-checked id resolved through the World on every use. It
// reads as empty (`if (ref)` is false) as soon as its target has been freed,
// so a pointer to a destroyed object is never handed out. Raw pointers
// obtained from a Ref are for the current call only.
#include <cassert>

#include "engine/core/object.h"

namespace engine {

Object* ResolveObject(const World* world, ObjectId id);  // defined in world.cpp

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit, so `Ref<Car> car = &vehicle;` reads naturally
    if (target) {
      _world = &target->world();
      _id = target->id();
    }
  }
  Ref(T& target) : Ref(&target) {}  // NOLINT
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT: upcast

  // The live target, or nullptr once it is gone.
  T* get() const { return static_cast<T*>(ResolveObject(_world, _id)); }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* t = get();
    assert(t && "Ref: dereferenced an empty reference (test it with `if (ref)` first)");
    return t;
  }
  T& operator*() const { return *operator->(); }

  ObjectId id() const { return _id; }
  World* world() const { return _world; }
  void Reset() { *this = Ref(); }
  bool operator==(const Ref& other) const { return _id == other._id && _world == other._world; }
  bool operator==(const T* other) const { return get() == other; }

 private:
  World* _world = nullptr;
  ObjectId _id;
};

}  // namespace engine
