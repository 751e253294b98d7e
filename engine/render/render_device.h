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
// Shader programs are built on their first draw. Errors never stop a frame: a
// context older than GL 3.3 / GLES 3.0 makes Create return nullptr; a shader
// that does not build leaves out what it draws; a broken mesh is skipped; a GL
// error is reported once per device. All with a RENDER line.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

class Log;
struct GlyphAtlas;

class RenderDevice {
 public:
  // nullptr (with a RENDER line) when the current context cannot run the renderer.
  static std::unique_ptr<RenderDevice> Create(Log& log);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // --- One frame: BeginFrame, then for each camera BeginCamera, Clear, the
  // opaque items, DrawSky, the shadows, the transparent items
  void BeginFrame(unsigned framebuffer, glm::ivec2 size);  // binds the target, resets the figures
  void BeginCamera(const SceneConstants& scene);           // what the camera's draws share
  void Clear(CameraClearFlags flags, const glm::vec4& color);
  void DrawItems(const std::vector<DrawItem>& items);
  // The gradient over every pixel the opaque objects left empty (so it comes after them). It is worked
  // out at the corners of a grid over the screen and drawn with the lit program, unlit: one program
  // fewer costs a software driver a megabyte less, and the gradient is smooth enough to interpolate.
  void DrawSky();
  // Soft discs on the ground, also with the lit program: instances of one quad that shows a texture of
  // the disc's falloff in the disc's darkness, faded out by the fog at its centre.
  void DrawShadows(const std::vector<ShadowDisc>& discs);
  // After someone else's GL calls (a pass): forget the cached state, bind the target again.
  void RestoreState();
  void EndFrame();  // frees stale copies, flushes a framebuffer of our own, reports a GL error once
  int drawCalls() const { return _drawCalls; }

  // --- Shared with passes: a texture's GL copy, uploaded again when it changed
  unsigned Prepare(const Texture& texture);
  void BindTexture(unsigned texture);
  // The glyph atlas's one GL copy, which every text pass samples: binds it to the active
  // texture unit, sends what changed since the last call (all of it the first time) and
  // marks it clean.
  unsigned BindGlyphAtlas(GlyphAtlas& atlas);

 private:
  struct GpuMesh {
    unsigned vao = 0, vertexBuffer = 0, indexBuffer = 0;
    int indexCount = 0;
    std::uint32_t revision = 0;
    bool seen = false;       // this revision was looked at
    bool drawable = false;   // uploaded and valid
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

  struct LitProgram {
    unsigned name = 0;  // built on first use; 0 also when it failed
    bool failed = false;
    int viewProjection = -1, toLight = -1, lightColor = -1, ambient = -1;
    int fogColor = -1, fog = -1, cutoff = -1, premultiply = -1, texture = -1;
    // What its uniforms hold, so batches set only what changes.
    std::uint64_t scene = 0;  // the BeginCamera they were set for
    int fogIsBlack = -1;
    float cutoffValue = -2.0f, premultiplyValue = -1.0f;
  };

  explicit RenderDevice(Log& log) : _log(log) {}
  bool Init();
  const GpuMesh* Prepare(const Mesh& mesh);
  LitProgram* Lit(int variant);                     // built on first use; nullptr when it cannot be
  LitProgram* UseLitProgram(const DrawItem& item);  // nullptr when its variant cannot be built
  void SetBlend(const DrawState& state);
  void SetDepth(bool test, bool write);
  void SetCull(bool cull, bool frontFaceCw);
  void UseProgram(unsigned program);
  void BindVao(unsigned vao);
  void Sweep();

  Log& _log;
  LitProgram _lit[4];  // by variant bits (see gl_shaders.h)
  unsigned _glyphAtlas = 0;
  unsigned _skyVao = 0, _skyBuffer = 0, _skyIndexBuffer = 0;
  unsigned _discVao = 0, _discBuffer = 0, _discIndexBuffer = 0;  // the shadows' quad
  std::unique_ptr<Texture> _discFalloff;                         // made with the first shadow
  unsigned _instanceBuffer = 0;
  unsigned _framebuffer = 0;
  glm::ivec2 _size{0};
  StateCache _state;
  SceneConstants _scene;
  std::uint64_t _sceneStamp = 0;
  std::unordered_map<std::uint64_t, GpuMesh> _meshes;       // by Mesh::id
  std::unordered_map<std::uint64_t, GpuTexture> _textures;  // by Texture::id
  std::vector<float> _instances;                            // staging, reused
  std::vector<float> _vertices;                             // staging, reused
  long long _frame = 0;
  int _drawCalls = 0;
  bool _reportedGlError = false;
};

}  // namespace engine
