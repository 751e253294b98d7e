#pragma once
// RenderDevice: the GPU side of the renderer, on the current GL context.
//
// Made by whoever owns a context (the window, the offscreen target) and
// attached to the world's Renderer, which calls it for each camera. It keeps
// one GPU copy of every mesh and texture it has drawn, uploaded on first use
// and again when their revision changes; copies unused for a few seconds are
// freed. Draw items that sit next to each other with the same mesh, texture
// and pipeline state become one instanced draw. Every call needs the context
// current, the destructor too.
//
// Errors never stop a frame: a shader that does not build makes Create return
// nullptr; a broken mesh is skipped; a GL error is reported once per device.
// All with a RENDER line.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace engine {

class Log;

class RenderDevice {
 public:
  // nullptr (with a RENDER line) when the current context cannot run the renderer.
  static std::unique_ptr<RenderDevice> Create(Log& log);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // --- One frame
  void BeginFrame(unsigned framebuffer, glm::ivec2 size);  // binds the target, resets the figures
  void Clear(CameraClearFlags flags, const glm::vec4& color, const SceneConstants& scene);  // sky for Skybox
  void DrawItems(const std::vector<DrawItem>& items, const SceneConstants& scene);
  void DrawShadows(const std::vector<ShadowDisc>& discs, const SceneConstants& scene);
  // After someone else's GL calls (a pass): forget the cached state, bind the target again.
  void RestoreState();
  void EndFrame();  // frees stale copies, reports a GL error once
  int drawCalls() const { return _drawCalls; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
    std::uint32_t revision = 0;
    bool seen = false;      // this revision was looked at
    bool drawable = false;  // uploaded and valid
    long long lastUsed = 0;  // frame number
  };
  struct GpuTexture {
    unsigned name = 0;
    std::uint32_t revision = 0;
    int filter = -1, wrap = -1;  // as last given to GL
    long long lastUsed = 0;
  };
  // What GL is known to be set to, so batches only change what differs.
  struct StateCache {
    int blend = -1;  // -1: unknown
    int srcBlend = -1, dstBlend = -1;
    int depthWrite = -1;
    int depthTest = -1;
    int cull = -1;
    int frontFaceCw = -1;
    unsigned program = ~0u;
    unsigned vao = ~0u;
    unsigned texture = ~0u;
  };

  RenderDevice(Log& log) : _log(log) {}
  bool Init();
  const GpuMesh* Prepare(const Mesh& mesh);
  unsigned Prepare(const Texture* texture);
  void UseLitProgram(const SceneConstants& scene);
  void SetBlend(const DrawState& state);
  void SetDepth(bool test, bool write);
  void SetCull(bool cull, bool frontFaceCw);
  void UseProgram(unsigned program);
  void BindVao(unsigned vao);
  void BindTexture(unsigned texture);
  void Sweep();

  Log& _log;
  unsigned _lit = 0, _sky = 0, _shadow = 0;
  unsigned _emptyVao = 0;  // the sky draws without vertex data but GL wants a VAO bound
  unsigned _instanceBuffer = 0;
  unsigned _shadowVao = 0, _shadowBuffer = 0;
  unsigned _white = 0;  // 1 x 1 texture for untextured materials
  unsigned _framebuffer = 0;
  glm::ivec2 _size{0};
  StateCache _state;
  struct LitUniforms {
    int viewProjection = -1, cameraPosition = -1, toLight = -1, lightColor = -1, ambient = -1;
    int fogColor = -1, fog = -1, cutoff = -1, premultiply = -1, texture = -1;
  } _litUniforms;
  struct SkyUniforms {
    int inverseViewProjection = -1, cameraPosition = -1, top = -1, horizon = -1, bottom = -1;
  } _skyUniforms;
  struct ShadowUniforms {
    int viewProjection = -1, cameraPosition = -1, fog = -1;
  } _shadowUniforms;
  std::unordered_map<std::uint64_t, GpuMesh> _meshes;      // by Mesh::id
  std::unordered_map<std::uint64_t, GpuTexture> _textures;  // by Texture::id
  std::vector<float> _instances;   // staging, reused
  std::vector<float> _vertices;    // staging, reused
  std::vector<float> _shadowVertices;
  long long _frame = 0;
  int _drawCalls = 0;
  bool _reportedGlError = false;
};

}  // namespace engine
