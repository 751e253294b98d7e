#pragma once
// Built-in meshes and the component that shows one.
//
// CreatePrimitive makes a root object carrying a MeshRenderer; the renderer
// draws each MeshRenderer's mesh with its material. Unit sizes: the cube,
// sphere (diameter), cylinder and quad span 1 unit, the capsule is 2 units
// tall and 1 wide, the plane is 10 x 10 units facing +y. No collider is added:
// physics shapes belong to whoever needs them.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class World;

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class MeshRenderer final : public Component {
 public:
  PrimitiveType mesh = PrimitiveType::Cube;  // what is drawn
  // Its own by default; point several renderers at one to recolour them together.
  std::shared_ptr<Material> material = std::make_shared<Material>();
};

// A new root object named `name` with a MeshRenderer showing `type` under a fresh default material.
GameObject& CreatePrimitive(World& world, PrimitiveType type, std::string name);

}  // namespace engine
