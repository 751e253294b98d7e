#pragma once
// Window: the SDL window with its OpenGL context, and the real-time player
// loop that runs in it.
//
// Open shows a resizable window (OpenGL 3.3 core; GLES 3.0 where that is all
// there is) and draws every frame through the world's Renderer at the
// window's drawable size. OpenOffscreen makes the same context behind a hidden
// window and points the Renderer at a framebuffer of the asked size: headless
// runs that want a picture loop world.Frame themselves and read it with
// SaveScreenshot. With SDL_VIDEODRIVER=offscreen neither needs a display.
//
// Run's frame: events -> drawable size -> the FrameStep (World::Frame, which
// draws, the debug overlay last; the screenshot when due) -> swap -> frame-rate
// lock. In the browser the animation frame calls it, and the browser presents
// and paces.
// Events go to the touch layer, the Keyboard and the Mouse (the pointer's
// events stay with the debug overlay while it is over one of its windows).
// Focus loss, minimising or the app going to the background stops the world
// advancing until it comes back, without a jump in the frame clock, lets go
// of every key and button, and raises AppEvents::OnFocusChanged both ways.
// Closing the window ends the loop cleanly. Vertical sync and the frame-rate
// lock follow AppSettings, also when the game changes them while running: with
// no working vertical sync and no targetFrameRate the loop holds 60 fps.
// Under --debug the first presented frame logs its time since start-up.
// A window must not outlive its World.
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/app/frame_step.h"
#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/render/screenshot.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class DebugOverlay;
class RenderDevice;

class Window {
 public:
  // nullptr (with a log line) when no window or context can be had. Without a
  // usable GPU the window still opens and runs; it shows black.
  static std::unique_ptr<Window> Open(World& world, const std::string& title, int width = 540,
                                      int height = 960);
  // nullptr (with a log line) when no context or framebuffer can be had.
  static std::unique_ptr<Window> OpenOffscreen(World& world, int width, int height);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Runs frames until the window closes, the game asks to quit, or `frames` have
  // run; takes `screenshot` when it is due (at the last frame run at the latest).
  // The clock gives each frame its time (FrameStep): the real one unless it says otherwise.
  // In the browser it returns at once and the browser calls the frames: the
  // window and its world must then stay alive (RunGame keeps them).
  void Run(std::optional<int> frames, const std::optional<ScreenshotRequest>& screenshot = std::nullopt,
           FrameClock clock = {});
  // Shows one frame of `color` at once, before the scene is loaded, so the window
  // is never blank while the game starts; the start-up figures count it as the first frame.
  void PresentStartFrame(const glm::vec4& color);

  // Every SDL event the loop receives, before the window handles it (the input layer listens).
  Event<const SDL_Event&> events;

  bool offscreen() const { return _framebuffer != 0; }
  glm::ivec2 targetSize() const { return _size; }  // pixels drawn into

 private:
  Window(World& world, SDL_Window* window, void* context);
  bool RunFrame();        // one turn of the loop; false when the run is over
  bool AttachRenderer();  // makes the device; false when there is none
  bool MakeFramebuffer(glm::ivec2 size);
  bool PumpEvents();                       // false when the window was closed
  void ReportStartup();                    // marks the first swap; the timeline goes to the log under --debug
  void TrackActivity(const SDL_Event& e);  // focus, minimising, the background
  void FollowDrawableSize();
  void ApplySwapInterval();
  void Pace(double frameStart);  // the frame-rate lock

  World& _world;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  std::unique_ptr<RenderDevice> _device;
  std::unique_ptr<DebugOverlay> _overlay;  // made with the device; starts itself when wanted
  std::unique_ptr<FrameStep> _step;        // while Run runs
  unsigned _framebuffer = 0;               // offscreen only
  unsigned _colorBuffer = 0;
  unsigned _depthBuffer = 0;
  glm::ivec2 _size{0};
  bool _focused = true;
  bool _minimised = false;
  bool _active = true;        // neither unfocused nor minimised: the world runs
  bool _startShown = false;   // PresentStartFrame ran: the start-up timeline is complete
  int _appliedVSync = -1;     // AppSettings::vSyncCount last given to SDL
  bool _vSyncWorks = false;   // the driver accepted a non-zero swap interval
  double _lastFrameAt = 0.0;  // performance-counter seconds: the last frame's start
  double _nextFrameAt = 0.0;  // and the lock's next deadline
};

}  // namespace engine
