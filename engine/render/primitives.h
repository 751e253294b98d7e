#pragma once
// Built-in meshes and the component that shows a mesh.
//
// CreatePrimitive makes a root object carrying a MeshRenderer; the renderer
// draws each enabled MeshRenderer of an active object with its material,
// unless no camera sees its bounds. Unit sizes: the cube, sphere (diameter)
// and quad span 1 unit, the cylinder is 1 unit across and 1 tall, the capsule
// is 2 units tall and 1 wide (both along y), the plane is 10 x 10 units facing
// +y, the quad faces -z (towards a camera with the default rotation). Every
// built-in is low-poly and flat-shaded. No collider is added: physics shapes
// belong to whoever needs them.
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/data/enum_names.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class World;

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// The shared built-in mesh of `type` (made once for the process, never changed).
const std::shared_ptr<const Mesh>& PrimitiveMesh(PrimitiveType type);

class MeshRenderer final : public Component {
 public:
  // --- What is drawn (content: "mesh", "material", "castShadow")
  PrimitiveType mesh = PrimitiveType::Cube;  // a built-in mesh, unless customMesh is set
  std::shared_ptr<Mesh> customMesh;          // a mesh built by game code, drawn instead of `mesh`
  // Its own by default; point several renderers at one to recolour them together.
  std::shared_ptr<Material> material = std::make_shared<Material>();
  bool castShadow = true;  // false hides a BlobShadow on the same object

  const Mesh& sharedMesh() const { return customMesh ? *customMesh : *PrimitiveMesh(mesh); }
  Bounds bounds() const;  // world box around the mesh as the Transform places it

  // --- Visibility (updated every frame the renderer runs, after culling)
  // Whether some enabled camera sees the bounds. Reads false while the renderer
  // is disabled or its object inactive; that change raises no event.
  bool isVisible() const { return _visible; }
  Event<bool> visibilityChanged;  // true: came into a camera's view; false: left every camera's view

  // --- Lifecycle
  void Reflect(Reflector& r) override;
  void OnEnable() override;   // joins the world's renderer
  void OnDisable() override;  // leaves it

 private:
  friend class Renderer;
  bool _visible = false;
  int _slot = -1;  // position in the renderer's list while enabled
};

// A new root object named `name` with a MeshRenderer showing `type` under a fresh default material.
GameObject& CreatePrimitive(World& world, PrimitiveType type, std::string name);

template <class E>
struct EnumNames;
template <>
struct EnumNames<PrimitiveType> {
  static constexpr std::array names{
      std::pair{PrimitiveType::Cube, "Cube"},       std::pair{PrimitiveType::Sphere, "Sphere"},
      std::pair{PrimitiveType::Capsule, "Capsule"}, std::pair{PrimitiveType::Cylinder, "Cylinder"},
      std::pair{PrimitiveType::Plane, "Plane"},     std::pair{PrimitiveType::Quad, "Quad"}};
};

}  // namespace engine
