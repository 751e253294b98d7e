/*
 * Blurs the finished frame with a Gaussian split into a pass along the rows and one along the
 * columns, on the GPU for the screen and on the CPU in BlurTwoPass. Hold and LetGo count the users
 * who want the blur; DrawOverlay copies the target into a texture, blurs it by way of a second one
 * and draws the result back. While the world is paused the result is kept in a third texture and
 * copied out again instead of being recomputed. Ready must succeed before anything is drawn, since
 * it creates the program and the size-dependent textures.
 */
#include "engine/render/fullscreen_blur.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/gl.h"

#include "engine/core/log.h"
#include "engine/render/gl_shaders.h"

namespace engine {
namespace {

// One triangle that covers the screen, made from the vertex index alone.
constexpr const char* kVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The weight array has room for the centre tap and 16 on each side, so uRadius must not exceed 16.
// Weight i serves both taps at distance i.
constexpr const char* kFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;  // one tap's distance in texture coordinates, along the pass's axis
uniform float uWeights[17];
uniform int uRadius;
out vec4 fragColor;
void main() {
  vec3 sum = texture(uSource, vUv).rgb * uWeights[0];
  for (int i = 1; i <= uRadius; ++i) {
    vec2 d = uStep * float(i);
    sum += (texture(uSource, vUv + d).rgb + texture(uSource, vUv - d).rgb) * uWeights[i];
  }
  fragColor = vec4(sum, 1.0);
}
)";

GLuint MakeTexture(glm::ivec2 size) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Nearest texels at whole-texel steps: the passes read exactly the pixels the kernel names.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Clamping repeats the border pixel for taps beyond the edge, as BlurAxis does on the CPU.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// One pass of the CPU blur along `axis` (0: rows, 1: columns).
std::vector<glm::vec3> BlurAxis(const std::vector<glm::vec3>& in, glm::ivec2 size,
                                const std::vector<float>& kernel, int spacing, int axis) {
  // A separate output is needed: blurring in place would feed already blurred pixels to their
  // neighbours.
  std::vector<glm::vec3> out(in.size());
  const int radius = static_cast<int>(kernel.size()) - 1;
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x) {
      // Reads the pixel `offset` steps along the axis, with positions outside the image clamped to
      // its border.
      auto at = [&](int offset) {
        const int sx = axis == 0 ? std::clamp(x + offset, 0, size.x - 1) : x;
        const int sy = axis == 1 ? std::clamp(y + offset, 0, size.y - 1) : y;
        return in[static_cast<std::size_t>(sy) * size.x + sx];
      };
      glm::vec3 sum = at(0) * kernel[0];
      for (int i = 1; i <= radius; ++i)
        sum += (at(i * spacing) + at(-i * spacing)) * kernel[static_cast<std::size_t>(i)];
      out[static_cast<std::size_t>(y) * size.x + x] = sum;
    }
  return out;
}

}  // namespace

// Returns the centre weight followed by one side's weights, normalized so that the centre plus
// twice the others adds up to 1 and brightness is preserved. Radius 2 has sigma 1 and raw weights
// 1, 0.607 and 0.135; their total of 2.484 gives about 0.403, 0.244 and 0.054.
std::vector<float> GaussianKernel(int radius) {
  radius = std::max(0, radius);
  // Returned early because sigma would be zero and the exponent below would divide by its square.
  if (radius == 0) return {1.0f};
  const double sigma = radius / 2.0;
  std::vector<double> w(static_cast<std::size_t>(radius) + 1);
  double total = 0.0;
  for (int i = 0; i <= radius; ++i) {
    w[static_cast<std::size_t>(i)] = std::exp(-(i * i) / (2.0 * sigma * sigma));
    // Side weights count twice, as each is applied on both sides of the centre.
    total += i == 0 ? w[0] : 2.0 * w[static_cast<std::size_t>(i)];
  }
  std::vector<float> kernel;
  for (double v : w) kernel.push_back(static_cast<float>(v / total));
  return kernel;
}

std::vector<glm::vec3> BlurTwoPass(const std::vector<glm::vec3>& pixels, glm::ivec2 size, int radius,
                                   int spacing) {
  const std::vector<float> kernel = GaussianKernel(radius);
  // A 2D Gaussian is the product of two 1D ones, so two passes give the full blur with 2 * (2 *
  // radius + 1) taps per pixel instead of the square of (2 * radius + 1).
  return BlurAxis(BlurAxis(pixels, size, kernel, spacing, 0), size, kernel, spacing, 1);
}

FullScreenBlur& FullScreenBlurOf(World& world) {
  // Created on first request; later calls find the same instance, so the pass is added to the
  // renderer once through here.
  if (auto* blur = world.FindService<FullScreenBlur>()) return *blur;
  return world.SetService(std::make_unique<FullScreenBlur>(world));
}

// Like the canvas, it leaves the renderer alone when the world ends: the services
// go in no fixed order, and the context takes the GL objects along.
FullScreenBlur::FullScreenBlur(World& world) : _world(world) {
  RendererOf(world).AddPass(*this, kPassOrder);
}

void FullScreenBlur::Hold(int radius, int spacing) {
  // The holders are counted but share one radius and spacing: the latest call decides for all of
  // them.
  ++_holders;
  _radius = std::clamp(radius, 0, kMaxRadius);
  _spacing = std::max(1, spacing);
  _kernel = GaussianKernel(_radius);
}

void FullScreenBlur::LetGo() {
  // Stops at zero, so a surplus LetGo cannot cancel a later Hold.
  _holders = std::max(0, _holders - 1);
}

void FullScreenBlur::ReleaseGpuResources() {
  if (_program) glDeleteProgram(_program);
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_rowsTarget) glDeleteFramebuffers(1, &_rowsTarget);
  const GLuint textures[] = {_frame, _rows, _kept};
  for (GLuint t : textures)
    if (t) glDeleteTextures(1, &t);
  // Zeroed names and size make Ready build everything anew on its next call.
  _program = _vao = _frame = _rows = _rowsTarget = _kept = 0;
  _keptValid = false;
  _size = glm::ivec2(0);
  _failed = false;  // the next device may build what this one could not
}

bool FullScreenBlur::Ready(glm::ivec2 size) {
  // A failure sticks until ReleaseGpuResources, so the build is not retried, nor its error logged,
  // on every frame.
  if (_failed) return false;
  if (!_program) {
    _program = LinkProgram("full-screen blur", kVertex, kFragment, "", _world.log);
    if (!_program) {
      _failed = true;
      return false;
    }
    glUseProgram(_program);
    // Texture unit 0, the one DrawOverlay makes active before the passes bind their sources.
    glUniform1i(glGetUniformLocation(_program, "uSource"), 0);
    _stepLocation = glGetUniformLocation(_program, "uStep");
    _weightsLocation = glGetUniformLocation(_program, "uWeights");
    _radiusLocation = glGetUniformLocation(_program, "uRadius");
    glGenVertexArrays(1, &_vao);  // core profiles draw nothing without one, even with no attributes
  }
  if (size == _size) return true;
  if (_rowsTarget) glDeleteFramebuffers(1, &_rowsTarget);
  const GLuint textures[] = {_frame, _rows, _kept};
  for (GLuint t : textures)
    if (t) glDeleteTextures(1, &t);
  _size = size;
  _frame = MakeTexture(size);
  _rows = MakeTexture(size);
  _kept = MakeTexture(size);
  // The new texture holds no picture yet, so the old claim to a kept frame must go with the old
  // texture.
  _keptValid = false;
  glGenFramebuffers(1, &_rowsTarget);
  glBindFramebuffer(GL_FRAMEBUFFER, _rowsTarget);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _rows, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  _world.log.Error("RENDER", "the blur's temporary target cannot be made; drawing without the blur");
  _failed = true;
  return false;
}

void FullScreenBlur::DrawPass(unsigned source, glm::vec2 step) {
  glBindTexture(GL_TEXTURE_2D, source);
  glUniform2f(_stepLocation, step.x, step.y);
  // Vertex indices 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3), a triangle that
  // contains the whole clip square.
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

bool FullScreenBlur::CoversCameras() const {
  // True once a blurred frame has been kept during the pause; DrawOverlay then overwrites the
  // whole target and needs nothing drawn beneath it.
  return active() && _keptValid && _world.time.paused();
}

void FullScreenBlur::DrawOverlay(glm::ivec2 targetSize) {
  if (!active() || _radius == 0) {
    // Dropping the kept frame makes the next blur start from a fresh picture.
    _keptValid = false;
    return;
  }
  GLint target = 0;
  // Asked before Ready, which may leave its own framebuffer bound. The target need not be
  // framebuffer 0.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  const bool reuse = CoversCameras() && targetSize == _size;
  if (!Ready(targetSize)) return;
  // glCopyTexSubImage2D reads from the read framebuffer, which may differ from the one being drawn
  // to.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(target));
  glActiveTexture(GL_TEXTURE0);
  if (!reuse) {
    // The frame as drawn so far becomes pass 0's source.
    glBindTexture(GL_TEXTURE_2D, _frame);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, targetSize.x, targetSize.y);
  }

  // With depth test, blending and culling off, the triangle replaces every pixel of the target.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glViewport(0, 0, targetSize.x, targetSize.y);
  glUseProgram(_program);
  glBindVertexArray(_vao);
  if (reuse) {
    // The kept frame, drawn with a kernel of one tap: a plain copy.
    glUniform1f(_weightsLocation, 1.0f);
    glUniform1i(_radiusLocation, 0);
    DrawPass(_kept, {0.0f, 0.0f});
  } else {
    glUniform1fv(_weightsLocation, static_cast<GLsizei>(_kernel.size()), _kernel.data());
    glUniform1i(_radiusLocation, _radius);
    // One tap's distance in texture coordinates: spacing 2 on a target 1920 wide gives 2 / 1920,
    // exactly two pixels.
    const glm::vec2 texel = glm::vec2(static_cast<float>(_spacing)) / glm::vec2(targetSize);
    glBindFramebuffer(GL_FRAMEBUFFER, _rowsTarget);
    DrawPass(_frame, {texel.x, 0.0f});  // pass 0: along the rows
    // Binds the target for reading as well as drawing, so the copy into _kept below picks up the
    // blurred result.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    DrawPass(_rows, {0.0f, texel.y});  // pass 1: along the columns, back into the frame
    _keptValid = _world.time.paused();
    if (_keptValid) {
      glBindTexture(GL_TEXTURE_2D, _kept);
      glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, targetSize.x, targetSize.y);
    }
  }
  glBindVertexArray(0);
  // Depth writes must be back on, because glClear also obeys this mask and would leave the depth
  // buffer uncleared.
  glDepthMask(GL_TRUE);
}

}  // namespace engine
