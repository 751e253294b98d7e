#pragma once
// FullScreenBlur: blurs everything the cameras drew this frame, before the
// canvas goes over it, so a screen can sit on a soft picture of the game
// rather than a dark veil (a World service and render pass).
//
// A Gaussian blur is separable: a pass along the rows (pass 0, into a
// temporary target of the frame's size) and one along the columns (pass 1,
// back into the frame) give the same picture as the square kernel at a tenth
// of the reads. Both passes sample the nearest texel at whole-texel steps of
// `spacing`, clamped at the edges, so GaussianKernel and BlurTwoPass below are
// exactly what the GPU does and tests can hold it against a reference.
//
// Whoever wants the blur holds it (Hold / Let go); it is on while anyone holds
// it, at the strength of the last Hold:
//   engine::FullScreenBlurOf(world).Hold(6, 2);   // ... later: .LetGo();
// Without a device nothing is drawn and holding costs nothing.
//
// While the world is paused its picture holds still, so the blurred frame is
// kept and shown again instead of drawing and blurring the world every frame
// (CoversCameras): a paused game costs little more than its screens, and its
// input is sampled at a quick, even pace.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace engine {

// Normalised weights of a Gaussian of `radius` taps either side (sigma radius / 2):
// element 0 is the centre, element i the pair at distance i. Radius 0 is {1}.
std::vector<float> GaussianKernel(int radius);

// The blur on the CPU, as the two passes compute it: RGB pixels row by row, clamped edges.
std::vector<glm::vec3> BlurTwoPass(const std::vector<glm::vec3>& pixels, glm::ivec2 size, int radius,
                                   int spacing);

class FullScreenBlur final : public RenderPass {
 public:
  static constexpr int kPassOrder =
      90;  // after the world's own passes (particles, world text), under the canvas
  static constexpr int kMaxRadius = 16;

  explicit FullScreenBlur(World& world);  // joins the renderer's passes
  FullScreenBlur(const FullScreenBlur&) = delete;
  FullScreenBlur& operator=(const FullScreenBlur&) = delete;

  // --- Holders
  void Hold(int radius = 6, int spacing = 2);  // radius is clamped to 0..kMaxRadius, spacing to 1 or more
  void LetGo();                                // one Hold fewer
  bool active() const { return _holders > 0; }
  int radius() const { return _radius; }
  int spacing() const { return _spacing; }

  // --- Render pass
  void DrawOverlay(glm::ivec2 targetSize) override;
  bool CoversCameras() const override;  // held, paused, and a blurred frame of this size is kept
  void ReleaseGpuResources() override;

 private:
  bool Ready(glm::ivec2 size);  // program and the two textures at this size; false when they cannot be had
  void DrawPass(unsigned source, glm::vec2 step);

  World& _world;
  int _holders = 0;
  int _radius = 6;
  int _spacing = 2;
  std::vector<float> _kernel = GaussianKernel(6);
  unsigned _program = 0;
  unsigned _vao = 0;
  unsigned _frame = 0;       // a copy of the frame: pass 0 reads it
  unsigned _rows = 0;        // pass 0's result: pass 1 reads it
  unsigned _rowsTarget = 0;  // the framebuffer around _rows
  unsigned _kept = 0;        // the last blurred frame, shown again while the world is paused
  bool _keptValid = false;
  glm::ivec2 _size{0};
  int _stepLocation = -1;
  int _weightsLocation = -1;
  int _radiusLocation = -1;
  bool _failed = false;
};

// The world's blur, made and added to the renderer on first use.
FullScreenBlur& FullScreenBlurOf(World& world);

}  // namespace engine
