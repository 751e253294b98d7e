#pragma once
// What the renderer hands the GPU device for one camera: the constants of the
// view and a sorted list of draw items. Items next to each other with the same
// mesh, texture and pipeline state are drawn as one instanced batch.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/camera.h"

namespace engine {

class Mesh;
class Texture;
class Material;

// The pipeline state a material asks for.
struct DrawState {
  int srcBlend = 1;  // BlendFactor
  int dstBlend = 0;  // BlendFactor
  bool zWrite = true;
  bool premultiply = false;  // "_ALPHAPREMULTIPLY_ON": rgb times alpha before blending
  float cutoff = -1.0f;      // alpha below which nothing is drawn; negative: no cut-out
  bool operator==(const DrawState&) const = default;
  bool blends() const { return srcBlend != 1 || dstBlend != 0; }
  bool additive() const { return dstBlend == 1; }  // fog must not brighten these
  std::uint32_t key() const {                      // packs everything but the cutoff, for sorting
    return static_cast<std::uint32_t>(srcBlend) | static_cast<std::uint32_t>(dstBlend) << 4 |
           static_cast<std::uint32_t>(zWrite) << 8 | static_cast<std::uint32_t>(premultiply) << 9;
  }
  static DrawState Of(const Material& material);
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Texture* texture = nullptr;  // nullptr: plain white
  DrawState state;
  int queue = 2000;
  bool mirrored = false;  // the model matrix flips handedness, so the winding flips too
  float distance = 0.0f;  // m from the camera to the bounds' centre
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};  // the material colour
};

// One blob shadow, on the ground plane.
struct ShadowDisc {
  glm::vec2 center{0.0f};  // world x, z
  float radius = 1.0f;     // m
  float opacity = 0.5f;    // 0..1 at the centre
};

// Everything a camera's draws share.
struct CameraView {
  const Camera* camera = nullptr;
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};  // m, world
  glm::ivec2 targetSize{0};  // pixels
};

struct SceneConstants {
  CameraView view;
  glm::vec3 toLight{0.0f, 1.0f, 0.0f};  // unit, towards the light
  glm::vec3 lightColor{0.0f};           // colour x intensity; zero without a light
  glm::vec3 ambient{0.4f};
  bool fog = false;
  glm::vec3 fogColor{1.0f};
  float fogStart = 0.0f;
  float fogEnd = 1.0f;
  glm::vec3 skyTop{0.0f}, skyHorizon{0.0f}, skyBottom{0.0f};
};

}  // namespace engine
