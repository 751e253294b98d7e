#pragma once
// UiGpu: the GL side of the canvas on the current context: the shader programs
// that draw the quads of ui_mesh.h from their signed distances (one for each
// set of features, built on first use), one dynamic vertex buffer refilled each frame and the images'
// textures; glyphs are read from the render device's one copy of the atlas.
//
// Made by the canvas system on the first frame drawn with a device, and made
// again when the device changes. It never deletes its GL objects: the context
// that holds them goes first (a window must not outlive its world) and takes
// them along. Textures of images no longer drawn are freed after a few
// seconds. The state it changes (blending, depth test, culling, scissor,
// texture units) is the renderer's to restore after the pass.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/text/font_library.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Log;
class RenderDevice;

class UiGpu {
 public:
  // nullptr, with one UI line, when the plain program does not build on this context.
  static std::unique_ptr<UiGpu> Create(Log& log);
  UiGpu(const UiGpu&) = delete;
  UiGpu& operator=(const UiGpu&) = delete;

  // Draws `mesh` over the bound target, its glyphs from the device's copy of `atlas`.
  void Draw(const UiMesh& mesh, RenderDevice& device, GlyphAtlas& atlas, glm::ivec2 targetSize);

 private:
  struct GpuTexture {
    unsigned name = 0;
    std::uint32_t revision = 0;
    int filter = -1, wrap = -1;
    long long lastUsed = 0;  // frame
  };
  struct Program {
    unsigned name = 0;  // 0: not built (yet, or it failed)
    bool tried = false;
    int targetSize = -1;  // uniform location
  };
  explicit UiGpu(Log& log) : _log(log) {}
  bool Init();
  Program* Use(int variant);  // binds it; nullptr when it does not build
  void UploadVertices(const UiMesh& mesh);
  unsigned TextureFor(const Texture* texture);
  void SweepTextures();

  Log& _log;
  Program _programs[kUiPrograms];  // by kUi* bits
  unsigned _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
  std::size_t _vertexCapacity = 0;  // bytes
  int _indexedQuads = 0;            // quads the index buffer covers
  unsigned _white = 0;
  std::unordered_map<std::uint64_t, GpuTexture> _textures;  // by Texture::id
  std::vector<std::uint32_t> _indices;                      // staging, kept
  long long _frame = 0;
};

}  // namespace engine
