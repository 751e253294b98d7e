#pragma once
// DebugOverlay: the immediate-mode overlay over each drawn frame — the
// components' OnGUI and, under --debug, a small stats window.
//
// The window that owns the GL context makes one when it attaches the
// renderer; it joins the renderer as a pass drawn after the canvas, so the
// overlay is in the window and in headless screenshots alike. It costs nothing
// until it is wanted: the overlay's context, font atlas and GL objects are
// made on the first frame that either runs with AppSettings::debugBuild or has
// a live component that overrides OnGUI, and a frame that wants nothing draws
// nothing. Every wanted frame runs World::RunOnGUI between the overlay's
// NewFrame and Render, so OnGUI code calls the overlay's drawing functions
// directly (and the helpers below).
//
// Input: the window hands its SDL events to HandleEvent; while the pointer is
// over an overlay window, wantsPointer() tells it to keep mouse events from
// the game. Without an SDL window (offscreen targets) the overlay takes no
// input and sizes itself to the target.
#include <string_view>

#include <imgui.h>
#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/render/renderer.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class DebugOverlay final : public RenderPass {
 public:
  static constexpr int kPassOrder = 1000;       // over the canvas (its order is 100)
  static constexpr float kLabelPixels = 20.0f;  // size the label face is baked at

  // `window` may be null (offscreen): then no input and the target's size. The owner keeps
  // the GL context current whenever it destroys or detaches this.
  DebugOverlay(World& world, SDL_Window* window);
  ~DebugOverlay() override;
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  // --- State
  bool Wanted() const;  // --debug, or a live OnGUI user
  bool started() const { return _context != nullptr; }

  // --- Input
  void HandleEvent(const SDL_Event& event);
  bool wantsPointer() const;  // the last frame's pointer was over an overlay window

  // --- Renderer pass
  void DrawOverlay(glm::ivec2 targetSize) override;
  void ReleaseGpuResources() override;

 private:
  void Start();
  void DrawStats();

  World& _world;
  SDL_Window* _window = nullptr;
  ImGuiContext* _context = nullptr;
  bool _gpuReady = false;   // the GL side of the overlay is made for the current device
  bool _gpuFailed = false;  // it cannot be made: the overlay stays off (logged once)
};

// --- Helpers for OnGUI code (valid only inside OnGUI)

// The overlay point (y down from the top) of a screen pixel (y up from the bottom, as the camera's).
ImVec2 OverlayPointOfScreen(glm::vec2 screenPixels);
// A label clipped to the rectangle `topLeft` + `size` (overlay units), wrapped at its width,
// in the overlay's sans face at `fontSize` pixels.
void OverlayLabel(ImVec2 topLeft, ImVec2 size, std::string_view text, float fontSize,
                  ImU32 colour = IM_COL32_WHITE);

}  // namespace engine
