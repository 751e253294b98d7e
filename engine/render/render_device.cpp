#include "engine/render/render_device.h"

#include <cstdio>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "engine/text/font_library.h"

namespace engine {
namespace {

constexpr int kVertexFloats = 12;        // position 3, normal 3, uv 2, colour 4
constexpr int kInstanceFloats = 20;      // model matrix 16, colour 4
constexpr long long kStaleFrames = 300;  // a GPU copy unused this long is freed
constexpr float kShadowLift = 0.01f;     // m above the ground, so the ground never hides a shadow
constexpr int kFalloffSize = 64;         // texels across the shadows' falloff
// The sky's grid: vertices across and up the screen. Its colours follow the view ray's height,
// which is nearly linear up the screen and barely changes across it.
constexpr int kSkyColumns = 5;
constexpr int kSkyRows = 41;

GLenum GlBlendFactor(int factor) {
  switch (static_cast<BlendFactor>(factor)) {
    case BlendFactor::Zero:
      return GL_ZERO;
    case BlendFactor::One:
      return GL_ONE;
    case BlendFactor::DstColor:
      return GL_DST_COLOR;
    case BlendFactor::SrcColor:
      return GL_SRC_COLOR;
    case BlendFactor::OneMinusDstColor:
      return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::SrcAlpha:
      return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcColor:
      return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::DstAlpha:
      return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha:
      return GL_ONE_MINUS_DST_ALPHA;
    case BlendFactor::SrcAlphaSaturate:
      return GL_SRC_ALPHA_SATURATE;
    case BlendFactor::OneMinusSrcAlpha:
      return GL_ONE_MINUS_SRC_ALPHA;
  }
  return GL_ONE;  // content gave a number that names no factor
}

void VertexAttribute(GLuint location, GLint size, GLsizei stride, std::size_t offsetFloats, GLuint divisor) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
  glVertexAttribDivisor(location, divisor);
}

// Points the vertex attributes of the bound VAO at the bound vertex buffer, laid out as a mesh's
// vertices: position, normal, uv, colour (kVertexFloats a vertex).
void PointVerticesAtMeshLayout() {
  const GLsizei stride = kVertexFloats * sizeof(float);
  VertexAttribute(gl_attributes::kPosition, 3, stride, 0, 0);
  VertexAttribute(gl_attributes::kNormal, 3, stride, 3, 0);
  VertexAttribute(gl_attributes::kUv, 2, stride, 6, 0);
  VertexAttribute(gl_attributes::kColor, 4, stride, 8, 0);
}

// Points the instance attributes of the bound VAO at `firstInstance` of the instance buffer.
void PointInstancesAt(std::size_t firstInstance) {
  const GLsizei stride = kInstanceFloats * sizeof(float);
  const std::size_t base = firstInstance * kInstanceFloats;
  for (GLuint column = 0; column < 4; ++column)
    VertexAttribute(gl_attributes::kModel + column, 4, stride, base + column * 4, 1);
  VertexAttribute(gl_attributes::kTint, 4, stride, base + 16, 1);
}

// The fog uniform: start, the reciprocal of its span, and whether it is on.
glm::vec3 FogUniform(const SceneConstants& scene) {
  const float span = scene.fogEnd - scene.fogStart;
  return {scene.fogStart, span > 1e-4f ? 1.0f / span : 1e4f, scene.fog ? 1.0f : 0.0f};
}

// The sky's colour for a view ray `height` (the sine of its elevation) above the horizon.
glm::vec3 SkyColor(const SceneConstants& scene, float height) {
  return height >= 0.0f ? glm::mix(scene.skyHorizon, scene.skyTop, glm::smoothstep(0.0f, 0.7f, height))
                        : glm::mix(scene.skyHorizon, scene.skyBottom, glm::smoothstep(0.0f, 0.3f, -height));
}

bool SameBatch(const DrawItem& a, const DrawItem& b) {
  return a.mesh == b.mesh && a.texture == b.texture && a.state == b.state && a.mirrored == b.mirrored;
}

}  // namespace

std::unique_ptr<RenderDevice> RenderDevice::Create(Log& log) {
  const bool desktop = GlIsDesktop();
  const int version = GlVersion();
  if (version < (desktop ? 33 : 30)) {
    log.Error("RENDER", std::string("the GL context is version ") + std::to_string(version / 10) + "." +
                            std::to_string(version % 10) +
                            (desktop ? "; 3.3 is needed" : " ES; 3.0 is needed"));
    return nullptr;
  }
  std::unique_ptr<RenderDevice> device(new RenderDevice(log));
  if (!device->Init()) return nullptr;
  return device;
}

bool RenderDevice::Init() {
  // Every program waits for its first draw: the first frame shown (a plain clear)
  // waits for no compiler, and a screen builds only what it draws.
  glGenBuffers(1, &_instanceBuffer);

  // The sky's grid: the corners stay, their colours change with the camera.
  glGenVertexArrays(1, &_skyVao);
  glGenBuffers(1, &_skyBuffer);
  glGenBuffers(1, &_skyIndexBuffer);
  glBindVertexArray(_skyVao);
  glBindBuffer(GL_ARRAY_BUFFER, _skyBuffer);
  PointVerticesAtMeshLayout();
  std::vector<std::uint32_t> corners;  // counter-clockwise, as a mesh's front faces
  for (int row = 0; row + 1 < kSkyRows; ++row)
    for (int column = 0; column + 1 < kSkyColumns; ++column) {
      const auto at = static_cast<std::uint32_t>(row * kSkyColumns + column);
      const std::uint32_t up = at + kSkyColumns;
      corners.insert(corners.end(), {at, at + 1, up + 1, at, up + 1, up});
    }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _skyIndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(std::uint32_t)),
               corners.data(), GL_STATIC_DRAW);

  // The shadows' quad: a unit square on the ground, facing up, showing the whole falloff texture.
  glGenVertexArrays(1, &_discVao);
  glGenBuffers(1, &_discBuffer);
  glGenBuffers(1, &_discIndexBuffer);
  glBindVertexArray(_discVao);
  glBindBuffer(GL_ARRAY_BUFFER, _discBuffer);
  const float quad[4][kVertexFloats] = {{-1, 0, -1, 0, 1, 0, 0, 0, 1, 1, 1, 1},
                                        {1, 0, -1, 0, 1, 0, 1, 0, 1, 1, 1, 1},
                                        {1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1},
                                        {-1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1}};
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  PointVerticesAtMeshLayout();
  const std::uint32_t quadCorners[6] = {0, 1, 2, 0, 2, 3};
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _discIndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quadCorners), quadCorners, GL_STATIC_DRAW);
  glBindVertexArray(0);

  _state = {};
  return true;
}

RenderDevice::~RenderDevice() {
  for (auto& [id, mesh] : _meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
  for (auto& [id, texture] : _textures) glDeleteTextures(1, &texture.name);
  glDeleteTextures(1, &_glyphAtlas);
  glDeleteBuffers(1, &_discIndexBuffer);
  glDeleteBuffers(1, &_discBuffer);
  glDeleteVertexArrays(1, &_discVao);
  glDeleteBuffers(1, &_instanceBuffer);
  glDeleteBuffers(1, &_skyIndexBuffer);
  glDeleteBuffers(1, &_skyBuffer);
  glDeleteVertexArrays(1, &_skyVao);
  for (LitProgram& lit : _lit) glDeleteProgram(lit.name);
}

// --- Frame -------------------------------------------------------------------

void RenderDevice::BeginFrame(unsigned framebuffer, glm::ivec2 size) {
  _framebuffer = framebuffer;
  _size = size;
  _drawCalls = 0;
  ++_frame;
  RestoreState();
}

void RenderDevice::RestoreState() {
  _state = {};
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glViewport(0, 0, _size.x, _size.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBlendEquation(GL_FUNC_ADD);
  glActiveTexture(GL_TEXTURE0);
}

void RenderDevice::BeginCamera(const SceneConstants& scene) {
  _scene = scene;
  ++_sceneStamp;
}

void RenderDevice::Clear(CameraClearFlags flags, const glm::vec4& color) {
  if (flags == CameraClearFlags::Nothing) return;
  SetDepth(true, true);  // glClear honours the depth mask
  GLbitfield bits = GL_DEPTH_BUFFER_BIT;
  // The sky covers every pixel the objects leave, so it needs no colour clear.
  if (flags == CameraClearFlags::SolidColor) {
    glClearColor(color.r, color.g, color.b, color.a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  glClear(bits);
}

void RenderDevice::DrawSky() {
  LitProgram* lit = Lit(0);
  if (!lit) return;
  // The view's rows are the camera's axes; the projection's diagonal holds the frustum's slopes.
  const glm::mat3 axes = glm::transpose(glm::mat3(_scene.view.view));
  const glm::mat4& projection = _scene.view.projection;
  const glm::mat3 rays(axes[0] / projection[0][0], axes[1] / projection[1][1], -axes[2]);
  // Corners on the far plane in clip space, facing up, so the lit program passes their colours on as
  // they are once its light is all ambient and white and its fog is off.
  _vertices.clear();
  for (int row = 0; row < kSkyRows; ++row)
    for (int column = 0; column < kSkyColumns; ++column) {
      const glm::vec2 p(-1.0f + 2.0f * static_cast<float>(column) / (kSkyColumns - 1),
                        -1.0f + 2.0f * static_cast<float>(row) / (kSkyRows - 1));
      const glm::vec3 ray = rays * glm::vec3(p, 1.0f);
      const glm::vec3 c = SkyColor(_scene, ray.y / glm::length(ray));
      _vertices.insert(_vertices.end(), {p.x, p.y, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, c.r, c.g, c.b, 1.0f});
    }
  BindVao(_skyVao);
  glBindBuffer(GL_ARRAY_BUFFER, _skyBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(float)), _vertices.data(),
               GL_STREAM_DRAW);
  // One instance, unmoved and untinted, fed as every mesh's are: the driver then reuses the vertex
  // program it made for the meshes instead of making another for this draw.
  const glm::mat4 unmoved(1.0f);
  _instances.assign(glm::value_ptr(unmoved), glm::value_ptr(unmoved) + 16);
  _instances.insert(_instances.end(), {1.0f, 1.0f, 1.0f, 1.0f});
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(float)), _instances.data(),
               GL_STREAM_DRAW);
  PointInstancesAt(0);
  UseProgram(lit->name);
  glUniformMatrix4fv(lit->viewProjection, 1, GL_FALSE, glm::value_ptr(glm::mat4(1.0f)));
  glUniform3f(lit->lightColor, 0.0f, 0.0f, 0.0f);
  glUniform3f(lit->ambient, 1.0f, 1.0f, 1.0f);
  glUniform3f(lit->fog, 0.0f, 1.0f, 0.0f);
  glUniform1f(lit->premultiply, lit->premultiplyValue = 0.0f);
  lit->scene = 0;         // the camera's own values go back with the next lit draw
  SetDepth(true, false);  // passes only where nothing nearer than the far plane was drawn
  SetBlend(DrawState{});
  SetCull(true, false);
  glDrawElementsInstanced(GL_TRIANGLES, (kSkyRows - 1) * (kSkyColumns - 1) * 6, GL_UNSIGNED_INT, nullptr, 1);
  ++_drawCalls;
}

RenderDevice::LitProgram* RenderDevice::Lit(int variant) {
  LitProgram& lit = _lit[variant];
  if (lit.failed) return nullptr;
  if (lit.name) return &lit;
  lit.name = BuildLitProgram(variant, _log);
  lit.failed = lit.name == 0;  // reported once, by BuildLitProgram
  if (lit.failed) return nullptr;
  auto at = [&lit](const char* name) { return glGetUniformLocation(lit.name, name); };
  lit.viewProjection = at("uViewProjection");
  lit.toLight = at("uToLight");
  lit.lightColor = at("uLightColor");
  lit.ambient = at("uAmbient");
  lit.fogColor = at("uFogColor");
  lit.fog = at("uFog");
  lit.cutoff = at("uCutoff");
  lit.premultiply = at("uPremultiply");
  UseProgram(lit.name);
  glUniform1i(at("uTexture"), 0);
  return &lit;
}

RenderDevice::LitProgram* RenderDevice::UseLitProgram(const DrawItem& item) {
  LitProgram* found = Lit((item.texture ? kLitTextured : 0) | (item.state.cutoff >= 0.0f ? kLitCutout : 0));
  if (!found) return nullptr;
  LitProgram& lit = *found;
  UseProgram(lit.name);
  if (lit.scene != _sceneStamp) {
    lit.scene = _sceneStamp;
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(_scene.view.viewProjection));
    glUniform3fv(lit.toLight, 1, glm::value_ptr(_scene.toLight));
    glUniform3fv(lit.lightColor, 1, glm::value_ptr(_scene.lightColor));
    glUniform3fv(lit.ambient, 1, glm::value_ptr(_scene.ambient));
    glUniform3fv(lit.fog, 1, glm::value_ptr(FogUniform(_scene)));
    lit.fogIsBlack = -1;
  }
  // Fog over an additive glow would brighten it; it should fade out instead.
  const int fogIsBlack = item.state.additive() ? 1 : 0;
  if (fogIsBlack != lit.fogIsBlack) {
    lit.fogIsBlack = fogIsBlack;
    glUniform3fv(lit.fogColor, 1, glm::value_ptr(fogIsBlack ? glm::vec3(0.0f) : _scene.fogColor));
  }
  if (item.state.cutoff != lit.cutoffValue) glUniform1f(lit.cutoff, lit.cutoffValue = item.state.cutoff);
  const float premultiply = item.state.premultiply ? 1.0f : 0.0f;
  if (premultiply != lit.premultiplyValue) glUniform1f(lit.premultiply, lit.premultiplyValue = premultiply);
  return &lit;
}

void RenderDevice::DrawItems(const std::vector<DrawItem>& items) {
  if (items.empty()) return;
  // Every instance of the list goes up in one upload; batches then point into it.
  _instances.resize(items.size() * kInstanceFloats);
  for (std::size_t i = 0; i < items.size(); ++i) {
    float* out = &_instances[i * kInstanceFloats];
    std::memcpy(out, glm::value_ptr(items[i].model), 16 * sizeof(float));
    std::memcpy(out + 16, glm::value_ptr(items[i].color), 4 * sizeof(float));
  }
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  const auto bytes = static_cast<GLsizeiptr>(_instances.size() * sizeof(float));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr,
               GL_STREAM_DRAW);  // a fresh store: no wait on last frame's draws
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, _instances.data());

  for (std::size_t first = 0; first < items.size();) {
    std::size_t end = first + 1;
    while (end < items.size() && SameBatch(items[first], items[end])) ++end;
    const DrawItem& item = items[first];
    const GpuMesh* mesh = Prepare(*item.mesh);
    const unsigned texture = mesh && item.texture ? Prepare(*item.texture) : 0;
    if (mesh && UseLitProgram(item)) {
      SetBlend(item.state);
      SetDepth(true, item.state.zWrite);
      SetCull(true, !item.mirrored);
      if (texture) BindTexture(texture);  // only the textured variant samples
      BindVao(mesh->vao);
      glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
      PointInstancesAt(first);
      glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(end - first));
      ++_drawCalls;
    }
    first = end;
  }
}

void RenderDevice::DrawShadows(const std::vector<ShadowDisc>& discs) {
  if (discs.empty()) return;
  LitProgram* lit = Lit(kLitTextured);
  if (!lit) return;
  if (!_discFalloff) {
    _discFalloff = std::make_unique<Texture>(kFalloffSize, kFalloffSize);
    _discFalloff->wrap = TextureWrap::Clamp;
    for (int y = 0; y < kFalloffSize; ++y)
      for (int x = 0; x < kFalloffSize; ++x) {
        const glm::vec2 local = (glm::vec2(x, y) + 0.5f) / (0.5f * kFalloffSize) - 1.0f;
        _discFalloff->SetPixel(x, y,
                               {1.0f, 1.0f, 1.0f, 1.0f - glm::smoothstep(0.3f, 1.0f, glm::length(local))});
      }
  }
  // The fog fades a disc as a whole: it is small beside the fog's depth.
  const glm::vec3 fog = FogUniform(_scene);
  _instances.clear();
  for (const ShadowDisc& d : discs) {
    glm::mat4 model(d.radius);
    model[1][1] = 1.0f;
    model[3] = glm::vec4(d.center.x, kShadowLift, d.center.y, 1.0f);
    const float depth = (_scene.view.viewProjection * model[3]).w;
    const float faded = d.opacity * (1.0f - fog.z * glm::clamp((depth - fog.x) * fog.y, 0.0f, 1.0f));
    _instances.insert(_instances.end(), glm::value_ptr(model), glm::value_ptr(model) + 16);
    _instances.insert(_instances.end(), {0.0f, 0.0f, 0.0f, faded});
  }
  const unsigned falloff = Prepare(*_discFalloff);
  UseProgram(lit->name);
  if (lit->scene != _sceneStamp)
    glUniformMatrix4fv(lit->viewProjection, 1, GL_FALSE, glm::value_ptr(_scene.view.viewProjection));
  glUniform3f(lit->fog, 0.0f, 1.0f, 0.0f);
  glUniform1f(lit->premultiply, lit->premultiplyValue = 0.0f);
  lit->scene = 0;  // the camera's own values go back with the next lit draw
  DrawState blended;
  blended.srcBlend = static_cast<int>(BlendFactor::SrcAlpha);
  blended.dstBlend = static_cast<int>(BlendFactor::OneMinusSrcAlpha);
  SetBlend(blended);
  SetDepth(true, false);
  SetCull(false, false);
  BindTexture(falloff);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  BindVao(_discVao);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(float)), _instances.data(),
               GL_STREAM_DRAW);
  PointInstancesAt(0);
  glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(discs.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  ++_drawCalls;
}

void RenderDevice::EndFrame() {
  if (_frame % 60 == 0) Sweep();
  // A window's swap hands the frame to the driver; a framebuffer of our own is
  // never swapped, and a software driver would keep every unflushed frame's
  // commands (memory growing with the frame count of a headless screenshot).
  if (_framebuffer != 0) glFlush();
  const GLenum error = glGetError();
  if (error != GL_NO_ERROR && !_reportedGlError) {
    _reportedGlError = true;
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", error);
    _log.Error("RENDER", std::string("GL reported error ") + code + " during a frame (reported once)");
  }
  // Drain the rest; bounded, because a lost context keeps answering with an error.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

// --- Resources ---------------------------------------------------------------

const RenderDevice::GpuMesh* RenderDevice::Prepare(const Mesh& mesh) {
  GpuMesh& gpu = _meshes[mesh.id()];
  gpu.lastUsed = _frame;
  if (gpu.seen && gpu.revision == mesh.revision()) return gpu.drawable ? &gpu : nullptr;
  gpu.seen = true;  // a broken mesh is reported once per revision
  gpu.revision = mesh.revision();
  gpu.drawable = false;
  if (const std::string problem = mesh.Validate(); !problem.empty()) {
    _log.Error("RENDER", "a mesh is not drawn: " + problem);
    return nullptr;
  }
  if (mesh.indices().empty()) return nullptr;  // nothing to draw, nothing wrong
  if (gpu.vao == 0) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    BindVao(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);  // remembered by the VAO
    PointVerticesAtMeshLayout();
  }
  const auto& p = mesh.positions();
  const auto& n = mesh.normals();
  const auto& uv = mesh.uvs();
  const auto& c = mesh.colors();
  _vertices.resize(p.size() * kVertexFloats);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const glm::vec3 normal = n.empty() ? glm::vec3(0.0f, 1.0f, 0.0f) : n[i];
    const glm::vec2 texcoord = uv.empty() ? glm::vec2(0.0f) : uv[i];
    const glm::vec4 colour = c.empty() ? glm::vec4(1.0f) : c[i];
    float* out = &_vertices[i * kVertexFloats];
    std::memcpy(out, glm::value_ptr(p[i]), 3 * sizeof(float));
    std::memcpy(out + 3, glm::value_ptr(normal), 3 * sizeof(float));
    std::memcpy(out + 6, glm::value_ptr(texcoord), 2 * sizeof(float));
    std::memcpy(out + 8, glm::value_ptr(colour), 4 * sizeof(float));
  }
  BindVao(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(float)), _vertices.data(),
               GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)), mesh.indices().data(),
               GL_STATIC_DRAW);
  gpu.indexCount = static_cast<int>(mesh.indices().size());
  gpu.drawable = true;
  return &gpu;
}

unsigned RenderDevice::Prepare(const Texture& texture) {
  GpuTexture& gpu = _textures[texture.id()];
  gpu.lastUsed = _frame;
  const int filter = static_cast<int>(texture.filter), wrap = static_cast<int>(texture.wrap);
  if (gpu.name != 0 && gpu.revision == texture.revision() && gpu.filter == filter && gpu.wrap == wrap)
    return gpu.name;
  // Any change uploads again: simpler than tracking which mip levels exist, and textures change rarely.
  if (gpu.name == 0) glGenTextures(1, &gpu.name);
  BindTexture(gpu.name);
  const bool bilinear = texture.filter == TextureFilter::Bilinear;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels().data());
  if (bilinear) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, bilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bilinear ? GL_LINEAR : GL_NEAREST);
  const GLint glWrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, glWrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, glWrap);
  gpu.revision = texture.revision();
  gpu.filter = filter;
  gpu.wrap = wrap;
  return gpu.name;
}

void RenderDevice::Sweep() {
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    if (_frame - it->second.lastUsed < kStaleFrames) {
      ++it;
      continue;
    }
    if (_state.vao == it->second.vao) _state.vao = ~0u;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vertexBuffer);
    glDeleteBuffers(1, &it->second.indexBuffer);
    it = _meshes.erase(it);
  }
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (_frame - it->second.lastUsed < kStaleFrames) {
      ++it;
      continue;
    }
    if (_state.texture == it->second.name) _state.texture = ~0u;
    glDeleteTextures(1, &it->second.name);
    it = _textures.erase(it);
  }
}

// --- State -------------------------------------------------------------------

void RenderDevice::SetBlend(const DrawState& state) {
  const int blend = state.blends() ? 1 : 0;
  if (blend != _state.blend) {
    if (blend)
      glEnable(GL_BLEND);
    else
      glDisable(GL_BLEND);
    _state.blend = blend;
  }
  if (blend && (state.srcBlend != _state.srcBlend || state.dstBlend != _state.dstBlend)) {
    glBlendFunc(GlBlendFactor(state.srcBlend), GlBlendFactor(state.dstBlend));
    _state.srcBlend = state.srcBlend;
    _state.dstBlend = state.dstBlend;
  }
}

void RenderDevice::SetDepth(bool test, bool write) {
  if (static_cast<int>(test) != _state.depthTest) {
    if (test)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    _state.depthTest = test;
  }
  if (static_cast<int>(write) != _state.depthWrite) {
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    _state.depthWrite = write;
  }
}

void RenderDevice::SetCull(bool cull, bool frontFaceCw) {
  if (static_cast<int>(cull) != _state.cull) {
    if (cull)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    _state.cull = cull;
  }
  // Meshes wind outwards in world space; the view mirrors z, so fronts arrive clockwise.
  if (cull && static_cast<int>(frontFaceCw) != _state.frontFaceCw) {
    glFrontFace(frontFaceCw ? GL_CW : GL_CCW);
    _state.frontFaceCw = frontFaceCw;
  }
}

void RenderDevice::UseProgram(unsigned program) {
  if (program == _state.program) return;
  glUseProgram(program);
  _state.program = program;
}

void RenderDevice::BindVao(unsigned vao) {
  if (vao == _state.vao) return;
  glBindVertexArray(vao);
  _state.vao = vao;
}

unsigned RenderDevice::BindGlyphAtlas(GlyphAtlas& atlas) {
  const bool fresh = _glyphAtlas == 0;
  if (fresh) glGenTextures(1, &_glyphAtlas);
  glBindTexture(GL_TEXTURE_2D, _glyphAtlas);  // on the caller's texture unit, which the cache does not follow
  _state.texture = ~0u;
  if (!fresh && atlas.dirtyEnd <= atlas.dirtyBegin) return _glyphAtlas;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (fresh) {
    const bool whole = atlas.pixels.size() == static_cast<std::size_t>(atlas.width) * atlas.height;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 whole ? atlas.pixels.data() : nullptr);
    // Distances blend linearly; mip levels would blur the edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, atlas.dirtyBegin, atlas.width, atlas.dirtyEnd - atlas.dirtyBegin,
                    GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels.data() + static_cast<std::size_t>(atlas.dirtyBegin) * atlas.width);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  atlas.MarkClean();
  return _glyphAtlas;
}

void RenderDevice::BindTexture(unsigned texture) {
  if (texture == _state.texture) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  _state.texture = texture;
}

}  // namespace engine
