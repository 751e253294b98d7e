#pragma once
// Object: what the World hands out ids for (game objects and components).
//
// An ObjectId is a slot index and a generation. Index 0 is the null id. A slot's
// generation moves on when its object is freed, so an old id never resolves to
// the object that later reuses the slot.
#include <compare>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class World;

struct ObjectId {
  std::uint32_t index = 0;       // slot in the world's table; 0 = null
  std::uint32_t generation = 0;  // must match the slot's generation to resolve
  bool IsNull() const { return index == 0; }
  auto operator<=>(const ObjectId&) const = default;
};

class Object {
 public:
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return *_world; }
  ObjectId id() const { return _id; }
  // True from the Destroy request until the object is freed at the end of the frame.
  bool IsDestroying() const { return _destroying; }

 protected:
  Object() = default;

 private:
  friend class World;
  World* _world = nullptr;
  ObjectId _id;
  bool _destroying = false;
};

// `object` as a T, or nullptr: a dynamic_cast, except that an object can only be a final T when T is its
// very type, which one comparison of types answers without searching the class hierarchy (the lookups of
// components by type run many times a frame, and most component types are final).
template <class T, class From>
T* ObjectCast(From* object) {
  if constexpr (std::is_final_v<T> && std::is_base_of_v<From, T>)
    return object && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
  else
    return dynamic_cast<T*>(object);
}

// WorldHandle: names a World without pointing at it. Every World takes a slot
// of a process-wide table while it exists; the slot's generation moves on when
// the World is destroyed, so a handle kept past its World resolves to nullptr.
struct WorldHandle {
  std::uint32_t slot = 0;        // 0 = no world
  std::uint32_t generation = 0;  // must match the slot's generation to resolve
  bool IsNull() const { return slot == 0; }
  World* get() const;  // the live World, or nullptr once it is gone (defined in world.cpp)
  auto operator<=>(const WorldHandle&) const = default;
};
WorldHandle HandleOf(const World* world);  // the null handle for nullptr

// Whether `id` still names a live object of the world (defined in world.cpp).
bool IsAlive(WorldHandle world, ObjectId id);

}  // namespace engine
