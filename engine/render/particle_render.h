#pragma once
// The drawing of particle systems and sprite renderers: one render pass per
// world that, after each camera's objects, draws every enabled ParticleSystem
// and SpriteRenderer of an active object the camera sees.
//
// Each system is one instanced draw of camera-facing quads from a single
// vertex buffer the pass refills once per camera; a sprite is one more quad.
// They are sorted by sortingOrder, then far to near, and drawn depth-tested
// without writing depth (so they hide behind walls but never hide each other
// by depth), unlit and without fog. A system whose bounds the camera's view
// misses, or whose layer its culling mask leaves out, costs nothing to draw.
// The GL objects are made on the first frame drawn with a device and freed
// when the device goes; headless without a device the pass does nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/renderer.h"

namespace engine {

class ParticleSystem;
class SpriteRenderer;
class Texture;

// One quad as the GPU takes it: the vertex shader spans it along the draw's right and up axes.
struct BillboardInstance {
  glm::vec3 center{0.0f};    // m, world
  glm::vec2 halfSize{0.5f};  // along right and up; negative mirrors the image
  float rotation = 0.0f;     // radians, counter-clockwise on screen
  std::array<std::uint8_t, 4> color{255, 255, 255, 255};
};

// Appends one instance per live particle of `system`, in world space.
void BuildParticleInstances(const ParticleSystem& system, std::vector<BillboardInstance>& out);

class ParticlePass final : public RenderPass {
 public:
  explicit ParticlePass(World& world);  // joins the world's renderer
  ~ParticlePass() override;
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  // --- Members (the components call these from OnEnable and OnDisable)
  void Add(ParticleSystem& system) { _systems.push_back(&system); }
  void Remove(ParticleSystem& system);
  void Add(SpriteRenderer& sprite) { _sprites.push_back(&sprite); }
  void Remove(SpriteRenderer& sprite);

  // --- Figures of the last frame drawn, over every camera
  struct Stats {
    int systems = 0;    // particle systems drawn
    int sprites = 0;    // sprites drawn
    int particles = 0;  // quads of particles drawn
    int drawCalls = 0;  // GPU draws the pass made
  };
  const Stats& stats() const { return _stats; }

  void DrawInCamera(const CameraView& view) override;
  void ReleaseGpuResources() override;

 private:
  struct Draw;  // one system or sprite in a camera's sorted list
  struct Program {
    unsigned name = 0;
    int viewProjection = -1, right = -1, up = -1, groundFade = -1, dot = -1;
  };
  bool Ready();
  Program* ProgramFor(int variant);
  void Collect(const CameraView& view);
  void Upload();
  void Submit(const Draw& draw, const CameraView& view);

  World& _world;
  std::vector<ParticleSystem*> _systems;
  std::vector<SpriteRenderer*> _sprites;
  Stats _stats;
  int _statsFrame = -1;
  // Reused every camera, so a frame allocates nothing once they have grown.
  std::vector<Draw> _draws;
  std::vector<BillboardInstance> _instances;
  // GL side
  Program _programs[2];  // untextured, textured
  bool _failed = false;  // a program did not build on this device
  unsigned _vao = 0, _buffer = 0;
  std::size_t _capacity = 0;  // bytes
};

// The world's particle pass, made and added to the renderer on first use.
ParticlePass& ParticlePassOf(World& world);

}  // namespace engine
