#include "engine/render/world_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/render/gl.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"
#include "engine/text/font_library.h"

namespace engine {
namespace {

// Above the default order, so in-world effects added at 0 are drawn first and labels stay readable over them.
constexpr int kPassOrder = 50;

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The glyph's edge is where the stored distance crosses uGlyphEdge; coverage is
// taken over one screen pixel measured in atlas texels, so labels far away stay
// smooth instead of shimmering.
constexpr const char* kFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform vec2 uAtlasSize;
uniform float uGlyphEdge;
uniform float uGlyphSpread;
out vec4 fragColor;
void main() {
  float atlasPixel = max(0.5 * (length(dFdx(vUv) * uAtlasSize) + length(dFdy(vUv) * uAtlasSize)), 1e-6);
  float d = (texture(uAtlas, vUv).r - uGlyphEdge) * uGlyphSpread;
  float a = vColor.a * clamp(d / atlasPixel + 0.5, 0.0, 1.0);
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

struct TextVertex {
  glm::vec3 position{0.0f};
  glm::vec2 uv{0.0f};
  std::array<std::uint8_t, 4> color{};
};

std::array<std::uint8_t, 4> Bytes(const Color& c) {
  auto byte = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

GLuint Link(Log& log) {
  return LinkProgram("world text", kVertex, kFragment, "", log);
}

// Every WorldText of a world, drawn as one batch per camera. Its GL objects are
// made on the first frame drawn with a device and freed when the device goes;
// like the canvas it leaves the renderer alone when the world ends (see
// canvas_system.cpp), and the context takes what is left along.
class WorldTextPass final : public RenderPass {
 public:
  explicit WorldTextPass(World& world) : _world(world) { RendererOf(world).AddPass(*this, kPassOrder); }
  WorldTextPass(const WorldTextPass&) = delete;
  WorldTextPass& operator=(const WorldTextPass&) = delete;

  void Add(WorldText& label) { _labels.push_back(&label); }
  void Remove(WorldText& label) { std::erase(_labels, &label); }

  void DrawInCamera(const CameraView& view) override {
    if (_labels.empty() || !view.camera || !Ready()) return;
    FontLibrary& fonts = FontsOf(_world);
    _vertices.clear();
    const auto mask = static_cast<std::uint32_t>(view.camera->cullingMask);
    for (WorldText* label : _labels) {
      const int layer = label->gameObject().layer;
      const std::uint32_t bit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
      if ((mask & bit) && label->color.a > 0.0f && !label->text().empty()) Append(*label, view, fonts);
    }
    if (_vertices.empty()) return;
    Draw(view);
  }

  void ReleaseGpuResources() override {
    if (_program) glDeleteProgram(_program);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    const GLuint buffers[] = {_vertexBuffer, _indexBuffer};
    for (GLuint b : buffers)
      if (b) glDeleteBuffers(1, &b);
    _program = _vao = _vertexBuffer = _indexBuffer = 0;
    _vertexCapacity = 0;
    _indexedQuads = 0;
    _failed = false;  // the next device may build what this one could not
  }

 private:
  // Builds the GL side on first use; false (reported once per device) when the program does not build.
  bool Ready() {
    if (_program) return true;
    if (_failed) return false;
    _program = Link(_world.log);
    if (!_program) {
      _failed = true;
      return false;
    }
    glUseProgram(_program);
    _viewProjection = glGetUniformLocation(_program, "uViewProjection");
    glUniform1i(glGetUniformLocation(_program, "uAtlas"), 0);
    _atlasSize = glGetUniformLocation(_program, "uAtlasSize");
    glUniform1f(glGetUniformLocation(_program, "uGlyphEdge"), FontLibrary::kEdgeValue / 255.0f);
    glUniform1f(glGetUniformLocation(_program, "uGlyphSpread"), 255.0f / FontLibrary::kPixelDistanceScale);

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<const void*>(offsetof(TextVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                          reinterpret_cast<const void*>(offsetof(TextVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(TextVertex),
                          reinterpret_cast<const void*>(offsetof(TextVertex, color)));
    glBindVertexArray(0);

    return true;
  }

  void Append(WorldText& label, const CameraView& view, FontLibrary& fonts) {
    const TextLayout& layout = label.Layout(fonts);
    const Transform& t = label.transform();
    const std::array<std::uint8_t, 4> color = Bytes(label.color);
    glm::mat4 toWorld = t.localToWorldMatrix();
    if (label.billboard) {
      // The camera's right and up are the first two rows of its view matrix.
      const glm::vec3 scale = t.lossyScale();
      const glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
      const glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
      toWorld = glm::mat4(glm::vec4(right * scale.x, 0.0f), glm::vec4(up * scale.y, 0.0f),
                          glm::vec4(0.0f, 0.0f, 0.0f, 0.0f), glm::vec4(t.position(), 1.0f));
    } else if (label.twoSided) {
      // The camera is in front of the face when it looks against the label's forward: the back face is
      // lettered the other way round.
      const glm::vec3 eye(glm::inverse(view.view)[3]);
      if (glm::dot(t.position() - eye, glm::vec3(toWorld[2])) < 0.0f) toWorld[0] = -toWorld[0];
    }
    for (const GlyphQuad& q : layout.quads) {
      const glm::vec2 corners[4] = {
          q.rect.min, {q.rect.max.x, q.rect.min.y}, q.rect.max, {q.rect.min.x, q.rect.max.y}};
      const glm::vec2 uvs[4] = {q.uv.min, {q.uv.max.x, q.uv.min.y}, q.uv.max, {q.uv.min.x, q.uv.max.y}};
      for (int i = 0; i < 4; ++i)
        _vertices.push_back({glm::vec3(toWorld * glm::vec4(corners[i], 0.0f, 1.0f)), uvs[i], color});
    }
  }

  void Draw(const CameraView& view) {
    const int quads = static_cast<int>(_vertices.size() / 4);
    glUseProgram(_program);
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    glBindVertexArray(_vao);
    const std::size_t bytes = _vertices.size() * sizeof(TextVertex);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    if (bytes > _vertexCapacity) _vertexCapacity = bytes + bytes / 2;
    // A fresh store each time, so the driver never waits for the previous camera's draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    if (quads > _indexedQuads) {
      _indexedQuads = quads + quads / 2;
      std::vector<std::uint32_t> indices(static_cast<std::size_t>(_indexedQuads) * 6);
      for (int q = 0; q < _indexedQuads; ++q) {
        const auto v = static_cast<std::uint32_t>(q * 4);
        const std::uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q) * 6);
      }
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                   indices.data(), GL_STATIC_DRAW);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);  // a glyph's clear margin must not hide what lies behind it
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    GlyphAtlas& atlas = FontsOf(_world).atlas();
    glUniform2f(_atlasSize, static_cast<float>(atlas.width), static_cast<float>(atlas.height));
    if (RenderDevice* device = RendererOf(_world).device()) device->BindGlyphAtlas(atlas);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
  }

  World& _world;
  std::vector<WorldText*> _labels;
  std::vector<TextVertex> _vertices;  // reused every camera
  GLuint _program = 0, _vao = 0, _vertexBuffer = 0, _indexBuffer = 0;
  GLint _viewProjection = -1, _atlasSize = -1;
  std::size_t _vertexCapacity = 0;  // bytes
  int _indexedQuads = 0;            // quads the index buffer covers
  bool _failed = false;             // the program did not build on this device
};

WorldTextPass& PassOf(World& world) {
  if (auto* pass = world.FindService<WorldTextPass>()) return *pass;
  return world.SetService(std::make_unique<WorldTextPass>(world));
}

}  // namespace

TextStyle WorldText::style() const {
  return {size, bold ? FontStyle::Bold : FontStyle::Regular, TextAlignment::Center, false, lineSpacing};
}

const TextLayout& WorldText::Layout(FontLibrary& fonts) {
  const TextStyle now = style();
  if (_laidOut && _laidOutText == _text && _laidOutStyle == now) return _layout;
  LayoutText(fonts, _text, now, UiRect{}, _layout);  // an empty box at the origin: centred on it
  _laidOutText = _text;
  _laidOutStyle = now;
  _laidOut = true;
  return _layout;
}

void WorldText::Reflect(Reflector& r) {
  r.Field("text", _text);
  r.Field("size", size);
  r.Field("color", color);
  r.Field("billboard", billboard);
  r.Field("twoSided", twoSided);
  r.Field("bold", bold);
  r.Field("lineSpacing", lineSpacing);
}

void WorldText::OnEnable() {
  PassOf(world()).Add(*this);
}

void WorldText::OnDisable() {
  if (WorldTextPass* pass = world().FindService<WorldTextPass>()) pass->Remove(*this);
}

}  // namespace engine
