/*
 * Builds a dog's head and a sitting cat from scaled unit boxes. Each builder makes an unscaled
 * group object under the parent, hangs every box on it and returns the group, so the caller can
 * move the pet as a whole. Boxes with the painted coat or face share two meshes and the look's one
 * atlas, while the small parts just take a flat colour.
 */
#include "game/meta/pet_model.h"

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace game {
namespace {

using glm::vec3;

// A unit box whose +z face shows the atlas's left half (the face) and every other face its right half
// (the coat); with `faced` false all six show the coat.
std::shared_ptr<engine::Mesh> AtlasBox(bool faced) {
  auto mesh = std::make_shared<engine::Mesh>();
  // Each row is a normal and two edge directions whose cross product is that normal, so the
  // corners run counter-clockwise seen from outside. A new or changed row must keep this, or its
  // face turns inward.
  const vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  std::vector<glm::vec2> uvs;
  for (const auto& [normal, u, v] : faces) {
    const vec3 c = normal * 0.5f, hu = u * 0.5f, hv = v * 0.5f;
    // Marks where this face's vertices begin, so the loop below remaps only the ones just added.
    const std::size_t first = mesh->positions().size();
    mesh->AddQuad(c - hu - hv, c + hu - hv, c + hu + hv, c - hu + hv);
    // True for the +z row alone, the side that counts as the front of a head.
    const bool front = faced && normal.z > 0.5f;
    for (std::size_t i = first; i < mesh->uvs().size(); ++i) {
      // For u from 0 to 1, the front face covers texels 0.5 to 63.5 and the others 64.5 to 127.5.
      // The numbers follow the atlas size in pet_look.cpp and must change with it.
      const glm::vec2 uv = mesh->uvs()[i];
      // Half a texel in from the tile's edges, so filtering never reaches the other tile.
      uvs.emplace_back((front ? 0.0f : 0.5f) + (0.5f / 128.0f) + uv.x * (0.5f - 1.0f / 128.0f),
                       (0.5f / 64.0f) + uv.y * (1.0f - 1.0f / 64.0f));
    }
  }
  // Set after the loop, which still reads the mesh's own coordinates.
  mesh->SetUvs(std::move(uvs));
  return mesh;
}

// Built on the first call and shared by every pet, so the mesh must not be altered for one of
// them.
const std::shared_ptr<engine::Mesh>& FacedBox() {
  static const std::shared_ptr<engine::Mesh> mesh = AtlasBox(true);
  return mesh;
}
const std::shared_ptr<engine::Mesh>& CoatBox() {
  static const std::shared_ptr<engine::Mesh> mesh = AtlasBox(false);
  return mesh;
}

// `position` is the box's centre, and `size` its full extent because the mesh is one unit wide.
// The scale would pass on to children, so parts hang on the group and not on each other.
engine::GameObject& Part(engine::GameObject& parent, const std::string& name, const vec3& position,
                         const vec3& size, const vec3& euler = vec3(0.0f)) {
  engine::GameObject& part = parent.world().CreateGameObject(name, &parent);
  part.transform().SetLocalPosition(position);
  part.transform().SetLocalEulerAngles(euler);
  part.transform().SetLocalScale(size);
  return part;
}

void Painted(engine::GameObject& part, const std::shared_ptr<engine::Mesh>& mesh, const PetLook& look) {
  auto& renderer = part.AddComponent<engine::MeshRenderer>();
  renderer.customMesh = mesh;
  renderer.material->mainTexture = look.Atlas();
  renderer.castShadow = false;
}

void Plain(engine::GameObject& part, const engine::Color& colour) {
  auto& renderer = part.AddComponent<engine::MeshRenderer>();
  renderer.material->SetColor(colour.vec());
  renderer.castShadow = false;
}

engine::Color Darker(const engine::Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

// Boxes overlap slightly so no gap shows: the skull's front is at z 0.16, while the snout runs
// from 0.15 to 0.23 and the nose from 0.22 to 0.25. The sign `s` mirrors both the ears' place and
// their tilt.
engine::GameObject& BuildDogHead(engine::GameObject& parent, const PetLook& look) {
  engine::GameObject& head = parent.world().CreateGameObject("Dog Head", &parent);
  Painted(Part(head, "Skull", vec3(0.0f), vec3(0.36f, 0.32f, 0.32f)), FacedBox(), look);
  Plain(Part(head, "Snout", vec3(0.0f, -0.08f, 0.19f), vec3(0.17f, 0.12f, 0.08f)), look.muzzle);
  Plain(Part(head, "Nose", vec3(0.0f, -0.04f, 0.235f), vec3(0.08f, 0.05f, 0.03f)), look.nose);
  for (float s : {-1.0f, 1.0f}) {
    if (look.ears == PetEars::Pointed)
      Plain(Part(head, "Ear", vec3(0.12f * s, 0.2f, -0.02f), vec3(0.09f, 0.13f, 0.05f),
                 vec3(0.0f, 0.0f, -14.0f * s)),
            look.fur);
    else
      Plain(Part(head, "Ear", vec3(0.2f * s, 0.0f, -0.01f), vec3(0.06f, 0.22f, 0.13f),
                 vec3(0.0f, 0.0f, 10.0f * s)),
            Darker(look.fur, 0.72f));
  }
  if (look.accessory.a > 0.0f)
    Plain(Part(head, "Collar", vec3(0.0f, -0.18f, 0.0f), vec3(0.24f, 0.05f, 0.24f)), look.accessory);
  return head;
}

// The origin is the point the cat sits on: the body, centred at 0.18 and 0.36 high, starts at 0,
// as do the paws. Its top meets the underside of the head at 0.36, where the scarf wraps the
// joint.
engine::GameObject& BuildSittingCat(engine::GameObject& parent, const PetLook& look) {
  engine::GameObject& cat = parent.world().CreateGameObject("Cat", &parent);
  Painted(Part(cat, "Body", vec3(0.0f, 0.18f, -0.04f), vec3(0.3f, 0.36f, 0.4f)), CoatBox(), look);
  Painted(Part(cat, "Head", vec3(0.0f, 0.5f, 0.1f), vec3(0.34f, 0.28f, 0.28f)), FacedBox(), look);
  for (float s : {-1.0f, 1.0f}) {
    // A square box turned by 45 degrees stands on its corner, and its centre at the head's top
    // hides the lower half, leaving a triangle. The shape is symmetrical, so both sides use the
    // same angle.
    if (look.ears == PetEars::Pointed)
      Plain(Part(cat, "Ear", vec3(0.11f * s, 0.64f, 0.08f), vec3(0.1f, 0.1f, 0.04f), vec3(0.0f, 0.0f, 45.0f)),
            look.fur);
    else
      Plain(Part(cat, "Ear", vec3(0.12f * s, 0.65f, 0.1f), vec3(0.1f, 0.04f, 0.12f),
                 vec3(0.0f, 0.0f, -12.0f * s)),
            Darker(look.fur, 0.8f));
    Plain(Part(cat, "Paw", vec3(0.08f * s, 0.03f, 0.18f), vec3(0.08f, 0.06f, 0.1f)), look.muzzle);
  }
  // The tail is one flat colour, so a striped cat gets it in the marking colour.
  const engine::Color tail = look.pattern == PetPattern::Stripes ? look.marking : look.fur;
  Plain(Part(cat, "Tail", vec3(0.12f, 0.2f, -0.32f), vec3(0.06f, 0.06f, 0.36f), vec3(-50.0f, 0.0f, 0.0f)),
        tail);
  if (look.accessory.a > 0.0f)
    Plain(Part(cat, "Scarf", vec3(0.0f, 0.37f, 0.07f), vec3(0.28f, 0.06f, 0.26f)), look.accessory);
  return cat;
}

}  // namespace game
