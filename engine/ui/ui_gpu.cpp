/*
 * Draws a canvas mesh with OpenGL, turning signed distances into smooth edges in the fragment
 * shader. Draw sets the blend state, binds the glyph atlas, uploads the vertices, then walks the
 * batches in order, choosing a program, a texture and a scissor box for each. Programs are linked
 * on first use and textures uploaded on first sight, then both are kept across frames; textures
 * that go unused are swept out by frame count. The upload relies on the vertex array being bound,
 * and the texture code on unit 0 being active, so the order of the calls in Draw matters.
 */
#include "engine/ui/ui_gpu.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr long long kStaleFrames = 300;  // about five seconds at 60 fps

// Positions arrive in target pixels and leave in clip space: x = 270 on a target 1080 wide gives
// 270 / 1080 * 2 - 1 = -0.5. The locations must match the attribute table in Init.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec4 aMode;
uniform vec2 uTargetSize;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
flat out vec4 vMode;
void main() {
  vLocal = aLocal;
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vFill = aFill;
  vMode = aMode;
  gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Every edge is a signed distance d (negative inside) in the quad's local
// units, turned into coverage over one pixel's width (vMode.w, the same all
// over a quad, so no derivatives are taken and textures are read at explicit
// levels). The shape and the fill's cut are combined with max, so a filled
// ring's ends are as smooth as its sides. GLYPH, RADIAL and TEXTURED select
// the variant (see ui_mesh.h for why there are several); the RADIAL variant
// also takes every other fill kind, so it can serve any shape (ProgramFor).
constexpr const char* kFragment = R"(
precision highp float;
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;  // half width, half height, corner radius, ring thickness
flat in vec4 vFill;   // see UiQuadStyle::fillParameters
flat in vec4 vMode;   // shape kind, fill kind, image mip level, edge width (see UiVertex::mode)
uniform sampler2D uTexture;
uniform sampler2D uAtlas;
uniform float uGlyphEdge;    // the atlas value on a glyph's outline
uniform float uGlyphSpread;  // atlas texels per unit of atlas value
out vec4 fragColor;
const float TAU = 6.28318530718;

#ifdef GLYPH
float Coverage() {
  float d = (textureLod(uAtlas, vUv, 0.0).r - uGlyphEdge) * uGlyphSpread;  // positive inside
  return clamp(d / vMode.w + 0.5, 0.0, 1.0);
}
#else
float ShapeDistance(vec2 p) {
  vec2 b = vShape.xy;
  // The inscribed ellipse in its shorter half axis (exact for circles), or a ring's band of it.
  float e = (length(p / b) - 1.0) * min(b.x, b.y);
  float round = vMode.x > 2.5 ? abs(e + 0.5 * vShape.w) - 0.5 * vShape.w : e;
  // A box with rounded corners; plain rectangles have a radius of zero.
  vec2 q = abs(p) - b + vShape.z;
  float box = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  return vMode.x > 1.5 ? round : box;
}
float LinearCutDistance(vec2 p) { return vMode.y > 0.5 ? dot(p, vFill.xy) - vFill.z : -1e9; }
#ifdef RADIAL
float RadialCutDistance(vec2 p) {
  vec2 b = vShape.xy;
  float kind = vMode.y;
  // Angles are taken in the rectangle stretched to a square about the fill's centre.
  vec2 unit = kind < 2.5 ? b : kind < 3.5 ? vec2(b.x, 2.0 * b.y) : kind < 4.5 ? vec2(2.0 * b.x, b.y) : 2.0 * b;
  vec2 q = p - vFill.xy;
  vec2 n = q / max(unit, vec2(1e-6));
  float a = atan(n.y, n.x) - vFill.z;
  a = mod(vFill.w < 0.0 ? -a : a, TAU);  // from the start, in the sweep's direction
  float span = abs(vFill.w);
  float arc = a <= span ? -min(a, span - a) : min(a - span, TAU - a);
  return span >= TAU - 1e-4 ? -1e9 : arc * length(q);
}
float CutDistance(vec2 p) { return vMode.y > 1.5 ? RadialCutDistance(p) : LinearCutDistance(p); }
#else
float CutDistance(vec2 p) { return LinearCutDistance(p); }
#endif
float Coverage() {
  float d = max(ShapeDistance(vLocal), CutDistance(vLocal));
  return clamp(0.5 - d / vMode.w, 0.0, 1.0);
}
#endif

void main() {
  vec4 c = vColor;
  c.a *= Coverage();
#ifdef TEXTURED
  c *= textureLod(uTexture, vUv, vMode.z);
#endif
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

// The program that draws quads of these kUi* features. Radial cuts and images are
// rare (a ring or an icon a screen), and each program a screen builds costs a
// software driver about a megabyte: one program serves both, an untextured quad
// in it reads the white texture.
int ProgramFor(int features) {
  // The glyph bit wins over the others. With kUiTextured alone the result is still the combined
  // program, so at most three entries of _programs are ever filled from here.
  if (features & kUiGlyph) return kUiGlyph;
  return features ? kUiRadial | kUiTextured : 0;
}

// One source gives every variant: each bit becomes a #define placed in the shader, and variant 0
// has none, leaving shapes with linear cuts and no texture read.
GLuint Link(int variant, Log& log) {
  std::string defines;
  if (variant & kUiGlyph) defines += "#define GLYPH\n";
  if (variant & kUiRadial) defines += "#define RADIAL\n";
  if (variant & kUiTextured) defines += "#define TEXTURED\n";
  return LinkProgram("canvas", kVertex, kFragment, defines, log);
}

// Acts on the texture bound to the active unit. Mipmapped filtering may be asked for only when the
// levels exist, since GL treats a texture with missing levels as incomplete. With GL_NEAREST just
// the base level is read, whatever level the shader names.
void SetSampling(bool bilinear, bool mipmaps, bool repeat) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  bilinear ? (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bilinear ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

}  // namespace

std::unique_ptr<UiGpu> UiGpu::Create(Log& log) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<UiGpu> gpu(new UiGpu(log));
  if (!gpu->Init()) return nullptr;
  return gpu;
}

// Links a variant the first time it is asked for. `tried` is set before linking, so a variant that
// fails is not linked again on each frame. On failure the program bound before stays bound, and
// the caller has to skip its draws.
UiGpu::Program* UiGpu::Use(int variant) {
  Program& p = _programs[variant];
  if (!p.tried) {
    p.tried = true;
    p.name = Link(variant, _log);
    if (p.name) {
      // glUniform calls write to the program in use, so it is bound first. These values stay with
      // the program object and need setting only once; the target size can change and is set by
      // Draw.
      glUseProgram(p.name);
      p.targetSize = glGetUniformLocation(p.name, "uTargetSize");
      glUniform1i(glGetUniformLocation(p.name, "uTexture"), 0);
      glUniform1i(glGetUniformLocation(p.name, "uAtlas"), 1);
      // The atlas reads as 0..1, so the edge byte is divided by 255. The spread undoes that
      // division: a texel kPixelDistanceScale byte steps above the edge comes out as a distance of
      // 1 atlas texel.
      glUniform1f(glGetUniformLocation(p.name, "uGlyphEdge"), FontLibrary::kEdgeValue / 255.0f);
      glUniform1f(glGetUniformLocation(p.name, "uGlyphSpread"), 255.0f / FontLibrary::kPixelDistanceScale);
    }
  }
  if (!p.name) return nullptr;
  glUseProgram(p.name);
  return &p;
}

bool UiGpu::Init() {
  // The plain program is built at once: a context that cannot build it gets no canvas at all.
  if (!Use(0)) return false;
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  // The vertex array records the index buffer binding and, through glVertexAttribPointer, the
  // vertex buffer of each attribute. It must be bound before them; Draw then restores everything
  // by binding it alone.
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  struct Attribute {
    GLuint location;
    GLint size;
    GLenum type;
    std::size_t offset;
  };
  const Attribute attributes[] = {
      {0, 2, GL_FLOAT, offsetof(UiVertex, position)}, {1, 2, GL_FLOAT, offsetof(UiVertex, local)},
      {2, 2, GL_FLOAT, offsetof(UiVertex, uv)},       {3, 4, GL_UNSIGNED_BYTE, offsetof(UiVertex, color)},
      {4, 4, GL_FLOAT, offsetof(UiVertex, shape)},    {5, 4, GL_FLOAT, offsetof(UiVertex, fill)},
      {6, 4, GL_FLOAT, offsetof(UiVertex, mode)},
  };
  for (const Attribute& a : attributes) {
    glEnableVertexAttribArray(a.location);
    // The colour's bytes are normalized, so 255 reaches the shader as 1.0; the float attributes
    // pass unchanged.
    glVertexAttribPointer(a.location, a.size, a.type, a.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                          sizeof(UiVertex), reinterpret_cast<const void*>(a.offset));
  }
  glBindVertexArray(0);

  // White multiplies a colour by one, so a quad without a texture keeps its own colour in the
  // textured program.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetSampling(false, false, false);
  return true;
}

// Needs _vao bound, because the index buffer binding made below belongs to whichever vertex array
// is current.
void UiGpu::UploadVertices(const UiMesh& mesh) {
  const std::size_t bytes = mesh.vertices().size() * sizeof(UiVertex);
  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  // Grows by half as a reserve: 1000 bytes needed make a capacity of 1500, which then serves until
  // a mesh exceeds it. It does not shrink.
  if (bytes > _vertexCapacity) _vertexCapacity = bytes + bytes / 2;
  // A fresh store every frame, so the driver never waits for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mesh.vertices().data());
  // The index pattern depends only on the quad's number, so indices are rebuilt only when a mesh
  // has more quads than are covered: 100 new quads prepare 150, or 900 indices.
  if (mesh.quadCount() <= _indexedQuads) return;
  _indexedQuads = mesh.quadCount() + mesh.quadCount() / 2;
  _indices.resize(static_cast<std::size_t>(_indexedQuads) * 6);
  for (int q = 0; q < _indexedQuads; ++q) {
    const auto v = static_cast<std::uint32_t>(q * 4);
    // Two triangles share the diagonal from corner 0 to corner 2; quad 1 starts at vertex 4 and
    // gives 4, 5, 6 and 4, 6, 7. The mesh must store each quad's four corners in order around its
    // outline.
    const std::uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
    std::copy(quad, quad + 6, _indices.begin() + static_cast<std::ptrdiff_t>(q) * 6);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
               _indices.data(), GL_STATIC_DRAW);
}

unsigned UiGpu::TextureFor(const Texture* texture) {
  if (!texture) return _white;
  // An unseen id gets a fresh entry whose name is 0, which forces the upload below. Later calls
  // upload again only when the revision, filter or wrap differs, and reuse the same GL name.
  GpuTexture& gpu = _textures[texture->id()];
  gpu.lastUsed = _frame;
  const int filter = static_cast<int>(texture->filter), wrap = static_cast<int>(texture->wrap);
  if (gpu.name != 0 && gpu.revision == texture->revision() && gpu.filter == filter && gpu.wrap == wrap)
    return gpu.name;
  if (gpu.name == 0) glGenTextures(1, &gpu.name);
  glBindTexture(GL_TEXTURE_2D, gpu.name);
  const bool bilinear = texture->filter == TextureFilter::Bilinear;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->pixels().data());
  if (bilinear) glGenerateMipmap(GL_TEXTURE_2D);
  SetSampling(bilinear, bilinear, texture->wrap == TextureWrap::Repeat);
  gpu.revision = texture->revision();
  gpu.filter = filter;
  gpu.wrap = wrap;
  return gpu.name;
}

// Runs once every kStaleFrames frames, so a texture lives 300 to 599 frames past its last use: one
// last drawn in frame 1 survives the sweep at 300 (299 frames old) and goes at 600. If its image
// is drawn again, TextureFor uploads it anew.
void UiGpu::SweepTextures() {
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (_frame - it->second.lastUsed < kStaleFrames) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.name);
    it = _textures.erase(it);
  }
}

void UiGpu::Draw(const UiMesh& mesh, RenderDevice& device, GlyphAtlas& atlas, glm::ivec2 targetSize) {
  ++_frame;
  glViewport(0, 0, targetSize.x, targetSize.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha uses GL_ONE for the source so the target's opacity is kept: alpha 0.5 over an opaque
  // target gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE1);  // the glyph program's unit
  device.BindGlyphAtlas(atlas);
  // Unit 0 stays active from here on, so the binds in TextureFor cannot replace the atlas on unit
  // 1.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(_vao);
  UploadVertices(mesh);
  // No program has the number -1, so the first batch always selects its program and sets the
  // target size for this frame.
  int current = -1;
  for (const UiBatch& batch : mesh.batches()) {
    // Compares the programs rather than the feature bits, so neighbouring batches with a radial
    // cut and with an image do not cause a switch.
    if (ProgramFor(batch.program) != current) {
      current = ProgramFor(batch.program);
      if (Program* p = Use(current))
        glUniform2f(p->targetSize, static_cast<float>(targetSize.x), static_cast<float>(targetSize.y));
    }
    // A variant that did not link leaves an earlier program bound, so its batches are skipped.
    if (!_programs[current].name) continue;
    glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
    if (batch.clip.enabled) {
      // Rounds outwards so partly covered pixels stay in: 10.4 to 20.2 becomes 10 to 21, a width
      // of 11. An inverted box is held at size 0, since glScissor rejects negative sizes.
      const glm::ivec2 min(glm::floor(batch.clip.pixels.min)), max(glm::ceil(batch.clip.pixels.max));
      glEnable(GL_SCISSOR_TEST);
      glScissor(min.x, min.y, std::max(max.x - min.x, 0), std::max(max.y - min.y, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // The offset is in bytes: a batch starting at quad 10 begins at 10 * 6 * 4 = 240.
    glDrawElements(
        GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(batch.firstQuad) * 6 * sizeof(std::uint32_t)));
  }
  // The last batch may have left the scissor on, which would clip whatever is drawn next.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  if (_frame % kStaleFrames == 0) SweepTextures();
}

}  // namespace engine
