#pragma once
// Renderer: draws the world every frame (a World service and system).
//
// Made on first use (RendererOf); every MeshRenderer, Camera, DirectionalLight
// and BlobShadow joins it from OnEnable and leaves from OnDisable, so a frame
// never searches the objects. One frame, at the render phase (OnRender):
//   1. gather   each renderer's model matrix and world bounds, once
//   2. cull     against every enabled camera's frustum and culling mask;
//               this runs with or without a GPU, so visibility (and what game
//               code does with it) is the same headless as in a window
//   3. draw     only with a device and a target (a window or an offscreen
//               target attaches them): cameras by depth, each one clears
//               (sky, colour or depth), draws the opaque queues batched by
//               state, texture and mesh, the blob shadows, the transparent
//               queues back to front, then the passes' DrawInCamera
//   4. overlay  the passes' DrawOverlay over the whole target
//   5. notify   visibilityChanged for each renderer that came into or left
//               every camera's view, after drawing, so listeners may disable
//               or destroy renderers
// Headless without a device a frame costs the culling only; a runner that
// clears cullWithoutListeners culls only the renderers that have a
// visibilityChanged listener, and skips the step while none has one (the
// others' isVisible then keeps its last answer).
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"

namespace engine {

class BlobShadow;
class Camera;
class DirectionalLight;
class MeshRenderer;
class RenderDevice;

// Other drawing that joins the frame: particles, world text, the canvas, the
// debug overlay. A pass draws into the target that is bound when it is called
// and may change any GL state; the device restores its own afterwards.
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual void DrawInCamera(const CameraView&) {}  // after a camera's objects, its depth buffer still bound
  virtual void DrawOverlay(glm::ivec2 /*targetSize*/) {}  // after every camera, over the whole target
  // The pass's overlay paints the whole target over what the cameras would draw this frame, so they
  // draw nothing (they still cull, so visibility stays the same).
  virtual bool CoversCameras() const { return false; }
  // The device is about to go (its context is still current): free the GL objects made for it.
  virtual void ReleaseGpuResources() {}
};

class Renderer final : public WorldSystem {
 public:
  explicit Renderer(World& world);  // joins the world's render phase
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // --- The GPU side (set by the window or offscreen target that owns the context)
  // nullptr detaches; the owner detaches before it goes. Passes release their GL objects on a change.
  void AttachDevice(RenderDevice* device);
  RenderDevice* device() const { return _device; }
  // Where frames go: framebuffer 0 is the window. Also sets the world's Screen.
  void SetTarget(unsigned framebuffer, glm::ivec2 size);
  unsigned targetFramebuffer() const { return _framebuffer; }
  glm::ivec2 targetSize() const { return _targetSize; }
  bool drawing() const { return _device != nullptr; }  // false: the frame only culls

  bool cullWithoutListeners = true;  // cull every frame even with no device and no visibility listener
  // A world nobody will ever look at (a balance simulation's career, a headless run that takes no
  // picture): what only shows skips its work.
  bool neverDrawn = false;

  // --- Passes (lower order first; the same order keeps the order of adding; not from inside a pass)
  void AddPass(RenderPass& pass, int order = 0);
  void RemovePass(RenderPass& pass);

  // --- Members (the components call these from OnEnable and OnDisable)
  void AddRenderer(MeshRenderer& renderer);
  void RemoveRenderer(MeshRenderer& renderer);
  void AddCamera(Camera& camera);
  void RemoveCamera(Camera& camera);
  void AddLight(DirectionalLight& light);
  void RemoveLight(DirectionalLight& light);
  void AddShadow(BlobShadow& shadow);
  void RemoveShadow(BlobShadow& shadow);
  const std::vector<Camera*>& cameras() const { return _cameras; }  // in the order enabled
  const std::vector<DirectionalLight*>& lights() const { return _lights; }

  // --- Figures of the last frame
  struct Stats {
    int renderers = 0;  // enabled renderers of active objects
    int visible = 0;    // of them, seen by some camera
    int drawCalls = 0;  // the renderer's own GPU draws (batches, sky, shadows); passes not counted
  };
  const Stats& stats() const { return _stats; }

  void OnRender() override;

  // --- Extra pictures (capture tools)
  // Draws `camera` alone into the target, enabled or not, on top of nothing: its own clear,
  // its objects and its passes' DrawInCamera, no overlay. The frame's figures and visibility
  // stay as the frame left them. Does nothing without a device.
  void RenderCamera(const Camera& camera);

 private:
  struct Entry;                    // one enabled MeshRenderer and what the frame computed for it
  void Gather(bool listenedOnly);  // listenedOnly: the renderers nobody watches are skipped
  CameraView ViewOf(const Camera& camera) const;
  // Marks what the view sees and, when drawing, lists it for the camera.
  void Cull(const CameraView& view, std::uint32_t cullingMask, bool draw);
  void DrawCamera(const Camera& camera, const CameraView& view);
  SceneConstants Constants(const CameraView& view) const;
  void CollectShadows();
  void Notify();

  World& _world;
  RenderDevice* _device = nullptr;
  unsigned _framebuffer = 0;
  glm::ivec2 _targetSize{540, 960};
  std::vector<Entry> _entries;  // index = MeshRenderer::_slot
  std::vector<Camera*> _cameras;
  std::vector<DirectionalLight*> _lights;
  std::vector<BlobShadow*> _shadows;
  std::vector<std::pair<int, RenderPass*>> _passes;
  bool _reportedNoCamera = false;
  Stats _stats;
  // Reused every frame, so a frame allocates nothing once they have grown.
  std::vector<Camera*> _cameraOrder;
  std::vector<DrawItem> _opaque;
  std::vector<DrawItem> _transparent;
  std::vector<ShadowDisc> _discs;
  std::vector<std::pair<ObjectId, bool>> _changed;
};

// The world's renderer, made and hooked into the player loop on first use.
Renderer& RendererOf(World& world);

}  // namespace engine
