#include "engine/render/primitives.h"

#include "engine/core/world.h"

namespace engine {

GameObject& CreatePrimitive(World& world, PrimitiveType type, std::string name) {
  GameObject& go = world.CreateGameObject(std::move(name));
  go.AddComponent<MeshRenderer>().mesh = type;
  return go;
}

}  // namespace engine
