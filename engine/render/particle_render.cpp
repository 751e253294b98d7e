#include "engine/render/particle_render.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/frustum.h"
#include "engine/render/gl.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Before world text (50), so labels stay readable over effects.
constexpr int kPassOrder = 0;
// A texture no draw has used for this many frames gives its GPU copy back.

// Program variants: how a quad's pixels are coloured. One program takes both
// untextured kinds, as a uniform: each program costs a software driver about a
// megabyte, and the dot's falloff is a few instructions.
constexpr int kUntextured = 0;  // a soft round dot (particles) or the plain colour (sprites)
constexpr int kTextured = 1;    // the image times the colour

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aHalfSize;
layout(location = 2) in float aRotation;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out float vHeight;
void main() {
  // Four corners as a strip, from the vertex number: no vertex data but the instance's.
  vec2 corner = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, gl_VertexID < 2 ? -1.0 : 1.0);
  vec2 local = corner * aHalfSize;
  float c = cos(aRotation);
  float s = sin(aRotation);
  vec2 span = vec2(c * local.x - s * local.y, s * local.x + c * local.y);
  vCorner = corner;
  vColor = aColor;
  vec3 position = aCenter + uRight * span.x + uUp * span.y;
  vHeight = position.y;
  gl_Position = uViewProjection * vec4(position, 1.0);
}
)";

constexpr const char* kFragment = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColor;
in float vHeight;
uniform float uGroundFade;
uniform float uDot;  // 1: a soft round dot, 0: the plain colour
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 c = vColor * texture(uTexture, vCorner * 0.5 + 0.5);
#else
  vec4 c = vec4(vColor.rgb, vColor.a * (1.0 - uDot * smoothstep(0.35, 1.0, length(vCorner))));
#endif
  // A quad is flat, so its height above the ground varies linearly across it: the fade is exact.
  if (uGroundFade > 0.0) c.a *= smoothstep(0.0, uGroundFade, vHeight);
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

const char* DefinesOf(int variant) {
  return variant == kTextured ? "#define TEXTURED\n" : "";
}

std::array<std::uint8_t, 4> Bytes(const Color& c) {
  auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

bool SeenBy(const CameraView& view, const GameObject& go) {
  const int layer = go.layer;
  const std::uint32_t bit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
  return (static_cast<std::uint32_t>(view.camera->cullingMask) & bit) != 0;
}

}  // namespace

void BuildParticleInstances(const ParticleSystem& system, std::vector<BillboardInstance>& out) {
  const bool local = system.main.simulationSpace == ParticleSimulationSpace::Local;
  const glm::mat4 toWorld = local ? system.transform().localToWorldMatrix() : glm::mat4(1.0f);
  for (const Particle& p : system.particles()) {
    BillboardInstance& q = out.emplace_back();
    q.center = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
    q.halfSize = glm::vec2(p.size * 0.5f);
    q.rotation = glm::radians(p.rotation);
    q.color = Bytes(p.color);
  }
}

// --- The pass ----------------------------------------------------------------

struct ParticlePass::Draw {
  const ParticleSystem* system = nullptr;  // one of the two
  const SpriteRenderer* sprite = nullptr;
  int sortingOrder = 0;
  float distance = 0.0f;  // m from the camera to the bounds' centre
  int first = 0;          // in _instances
  int count = 0;
};

ParticlePass& ParticlePassOf(World& world) {
  if (auto* pass = world.FindService<ParticlePass>()) return *pass;
  return world.SetService(std::make_unique<ParticlePass>(world));
}

ParticlePass::ParticlePass(World& world) : _world(world) {
  RendererOf(world).AddPass(*this, kPassOrder);
}

// The renderer is a service of the same world and may already be gone: like the
// other passes this leaves it alone, and the GL objects go with the context.
ParticlePass::~ParticlePass() = default;

void ParticlePass::Remove(ParticleSystem& system) {
  std::erase(_systems, &system);
}
void ParticlePass::Remove(SpriteRenderer& sprite) {
  std::erase(_sprites, &sprite);
}

void ParticlePass::DrawInCamera(const CameraView& view) {
  if (_statsFrame != _world.frameCount()) {
    _statsFrame = _world.frameCount();
    _stats = {};
  }
  if ((_systems.empty() && _sprites.empty()) || !view.camera) return;
  Collect(view);
  if (_draws.empty() || !Ready()) return;
  Upload();
  for (const Draw& draw : _draws) Submit(draw, view);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

void ParticlePass::Collect(const CameraView& view) {
  const Frustum frustum(view.viewProjection);
  _draws.clear();
  for (const ParticleSystem* system : _systems) {
    if (system->IsDestroying() || system->particles().empty() || !SeenBy(view, system->gameObject()))
      continue;
    const Bounds box = system->bounds();
    if (!frustum.Intersects(box)) continue;
    _draws.push_back({system, nullptr, system->sortingOrder, glm::length(box.center - view.position), 0, 0});
  }
  for (const SpriteRenderer* sprite : _sprites) {
    if (sprite->IsDestroying() || sprite->color.a <= 0.0f || !SeenBy(view, sprite->gameObject())) continue;
    const Bounds box = sprite->bounds();
    if (!frustum.Intersects(box)) continue;
    _draws.push_back({nullptr, sprite, sprite->sortingOrder, glm::length(box.center - view.position), 0, 0});
  }
  // The far ones first, so nearer ones blend over them; a higher sorting order goes over everything lower.
  std::stable_sort(_draws.begin(), _draws.end(), [](const Draw& a, const Draw& b) {
    return std::tie(a.sortingOrder, b.distance) < std::tie(b.sortingOrder, a.distance);
  });
  _instances.clear();
  for (Draw& draw : _draws) {
    draw.first = static_cast<int>(_instances.size());
    if (draw.system) {
      BuildParticleInstances(*draw.system, _instances);
    } else {
      const SpriteRenderer& s = *draw.sprite;
      BillboardInstance& q = _instances.emplace_back();
      q.center = s.transform().position();
      q.halfSize = s.size * 0.5f * glm::vec2(s.flipX ? -1.0f : 1.0f, s.flipY ? -1.0f : 1.0f);
      q.rotation = 0.0f;
      q.color = Bytes(s.color);
    }
    draw.count = static_cast<int>(_instances.size()) - draw.first;
  }
}

bool ParticlePass::Ready() {
  if (_failed) return false;
  if (_vao) return true;
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_buffer);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  for (GLuint location = 0; location < 4; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  return true;
}

ParticlePass::Program* ParticlePass::ProgramFor(int variant) {
  Program& p = _programs[variant];
  if (p.name) return &p;
  if (_failed) return nullptr;
  p.name = LinkProgram("particle", kVertex, kFragment, DefinesOf(variant), _world.log);
  if (!p.name) {
    _failed = true;  // reported once by the builder; the next device may do better
    return nullptr;
  }
  glUseProgram(p.name);
  p.viewProjection = glGetUniformLocation(p.name, "uViewProjection");
  p.right = glGetUniformLocation(p.name, "uRight");
  p.up = glGetUniformLocation(p.name, "uUp");
  p.groundFade = glGetUniformLocation(p.name, "uGroundFade");
  p.dot = glGetUniformLocation(p.name, "uDot");
  if (variant == kTextured) glUniform1i(glGetUniformLocation(p.name, "uTexture"), 0);
  return &p;
}

void ParticlePass::Upload() {
  const std::size_t bytes = _instances.size() * sizeof(BillboardInstance);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  if (bytes > _capacity) _capacity = bytes + bytes / 2;
  // A fresh store each time, so the driver never waits for the previous camera's draw.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
  glBindVertexArray(_vao);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);  // effects must not hide one another by depth: sorting decides
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glActiveTexture(GL_TEXTURE0);
}

void ParticlePass::Submit(const Draw& draw, const CameraView& view) {
  const Texture* texture = draw.system ? draw.system->texture.get() : draw.sprite->texture.get();
  Program* program = ProgramFor(texture ? kTextured : kUntextured);
  if (!program) return;
  glUseProgram(program->name);
  glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
  // The camera's right and up are the first two rows of its view matrix.
  glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
  glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
  if (draw.sprite) {
    const Transform& t = draw.sprite->transform();
    if (draw.sprite->billboard) {
      const glm::vec3 scale = t.lossyScale();
      right *= scale.x;
      up *= scale.y;
    } else {
      const glm::mat4 m = t.localToWorldMatrix();
      right = glm::vec3(m[0]);
      up = glm::vec3(m[1]);
    }
  }
  glUniform3fv(program->right, 1, &right[0]);
  glUniform3fv(program->up, 1, &up[0]);
  glUniform1f(program->groundFade, draw.system ? std::max(draw.system->groundFade, 0.0f) : 0.0f);
  glUniform1f(program->dot, draw.system ? 1.0f : 0.0f);  // the textured program has none: ignored
  if (draw.system && draw.system->blend == ParticleBlend::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  if (texture) {
    RenderDevice* device = RendererOf(_world).device();
    device->BindTexture(device->Prepare(*texture));  // the renderer's upload and cache serve particles too
  }

  // The instance attributes start at this draw's first instance: GL 3.3 has no base instance.
  const auto stride = static_cast<GLsizei>(sizeof(BillboardInstance));
  const std::size_t base = static_cast<std::size_t>(draw.first) * sizeof(BillboardInstance);
  auto at = [base](std::size_t field) { return reinterpret_cast<const void*>(base + field); };
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(BillboardInstance, center)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(BillboardInstance, halfSize)));
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(BillboardInstance, rotation)));
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(BillboardInstance, color)));
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, draw.count);

  ++_stats.drawCalls;
  if (draw.system) {
    ++_stats.systems;
    _stats.particles += draw.count;
  } else {
    ++_stats.sprites;
  }
}

void ParticlePass::ReleaseGpuResources() {
  for (Program& p : _programs) {
    if (p.name) glDeleteProgram(p.name);
    p = {};
  }
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_buffer) glDeleteBuffers(1, &_buffer);
  _vao = _buffer = 0;
  _capacity = 0;
  _failed = false;  // the next device may build what this one could not
}

}  // namespace engine
