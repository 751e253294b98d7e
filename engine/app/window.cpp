#include "engine/app/window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/app/debug_overlay.h"
#include "engine/app/frame_step.h"
#include "engine/app/startup_clock.h"
#include "engine/core/app_events.h"
#include "engine/core/app_settings.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/input/sdl_devices.h"
#include "engine/input/sdl_touch.h"
#include "engine/input/touch_input.h"
#include "engine/render/gl.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// Video and the GL library are started once for the process and never shut
// down: loading the driver is slow, and unloading it leaves its own
// allocations unreachable (the leak checker then blames us).
bool StartVideo(Log& log) {
  static bool started = false;
  if (started) return true;
  // Only what a frame needs; haptics and controllers are opened lazily because enumerating them is slow.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log.Error("APP", std::string("cannot start the video system: ") + SDL_GetError());
    return false;
  }
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    log.Error("APP", std::string("cannot load OpenGL: ") + SDL_GetError());
    return false;
  }
  started = true;
  return true;
}

bool IsPointerEvent(const SDL_Event& e) {
  return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
         e.type == SDL_MOUSEWHEEL;
}

double ClockSeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// A window with a current context: desktop GL 3.3 core, else GLES 3.0.
std::pair<SDL_Window*, SDL_GLContext> CreateWithContext(const std::string& title, int width, int height,
                                                        Uint32 flags, Log& log) {
  struct Profile {
    int profile, major, minor;
  };
  std::string errors;
  for (const Profile p :
       {Profile{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, Profile{SDL_GL_CONTEXT_PROFILE_ES, 3, 0}}) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, p.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, p.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, p.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_OPENGL | flags);
    if (!window) {
      log.Error("APP", std::string("cannot open a window: ") + SDL_GetError());
      return {nullptr, nullptr};
    }
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) return {window, context};
    errors += std::string(errors.empty() ? "" : "; ") + SDL_GetError();
    SDL_DestroyWindow(window);
  }
  log.Error("APP", "cannot create an OpenGL 3.3 or GLES 3.0 context: " + errors);
  return {nullptr, nullptr};
}

}  // namespace

std::unique_ptr<Window> Window::Open(World& world, const std::string& title, int width, int height) {
  StartupTimeline& startup = world.Service<StartupTimeline>();
  if (!StartVideo(world.log)) return nullptr;
  startup.Mark("video");
  auto [window, context] =
      CreateWithContext(title, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, world.log);
  if (!window) return nullptr;
  startup.Mark("context");
  std::unique_ptr<Window> self(new Window(world, window, context));
  self->ApplySwapInterval();
  self->AttachRenderer();  // without it the window still runs the game, in black
  self->FollowDrawableSize();
  startup.Mark("renderer");
  return self;
}

std::unique_ptr<Window> Window::OpenOffscreen(World& world, int width, int height) {
  if (!StartVideo(world.log)) return nullptr;
  // The hidden window only carries the context; frames go to a framebuffer of the asked size.
  auto [window, context] = CreateWithContext("offscreen", 16, 16, SDL_WINDOW_HIDDEN, world.log);
  if (!window) return nullptr;
  std::unique_ptr<Window> self(new Window(world, window, context));
  if (!self->MakeFramebuffer(glm::max(glm::ivec2(width, height), glm::ivec2(1))) || !self->AttachRenderer())
    return nullptr;
  return self;
}

Window::Window(World& world, SDL_Window* window, void* context)
    : _world(world), _window(window), _context(context) {}

Window::~Window() {
  SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
  _overlay.reset();
  if (Renderer* renderer = _world.FindService<Renderer>(); renderer && renderer->device() == _device.get()) {
    renderer->AttachDevice(nullptr);
    renderer->SetTarget(0, _size);
  }
  _device.reset();
  if (_framebuffer) {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_colorBuffer);
    glDeleteRenderbuffers(1, &_depthBuffer);
  }
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  SDL_DestroyWindow(_window);
}

bool Window::AttachRenderer() {
  _device = RenderDevice::Create(_world.log);
  if (!_device) return false;
  Renderer& renderer = RendererOf(_world);
  renderer.AttachDevice(_device.get());
  if (offscreen()) renderer.SetTarget(_framebuffer, _size);
  _overlay = std::make_unique<DebugOverlay>(_world, offscreen() ? nullptr : _window);
  return true;
}

bool Window::MakeFramebuffer(glm::ivec2 size) {
  _size = size;
  glGenFramebuffers(1, &_framebuffer);
  glGenRenderbuffers(1, &_colorBuffer);
  glGenRenderbuffers(1, &_depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
  _world.log.Error("RENDER", "cannot make an offscreen framebuffer of " + std::to_string(size.x) + "x" +
                                 std::to_string(size.y));
  return false;
}

void Window::FollowDrawableSize() {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
  size = glm::max(size, glm::ivec2(1));
  if (size == _size) return;
  _size = size;
  RendererOf(_world).SetTarget(0, _size);  // also tells the world's Screen, picture or not
}

void Window::ApplySwapInterval() {
  // In the browser the animation frame sets the pace (SDL would move the loop to timers).
#ifndef __EMSCRIPTEN__
  const int wanted = AppSettingsOf(_world).vSyncCount;
  if (wanted == _appliedVSync) return;
  _appliedVSync = wanted;
  // Not every driver can skip blanks; every second blank falls back to every one.
  _vSyncWorks = wanted > 0 && (SDL_GL_SetSwapInterval(wanted) == 0 || SDL_GL_SetSwapInterval(1) == 0);
  if (wanted <= 0) SDL_GL_SetSwapInterval(0);
#endif
}

bool Window::PumpEvents() {
  SDL_Event e;
  glm::ivec2 points{0};
  SDL_GetWindowSize(_window, &points.x, &points.y);
  TouchInput& touch = TouchInputOf(_world);
  Keyboard& keyboard = KeyboardOf(_world);
  Mouse& mouse = MouseOf(_world);
  while (SDL_PollEvent(&e)) {
    events.Invoke(e);
    if (_overlay) _overlay->HandleEvent(e);
    FeedKeyboard(keyboard, e);
    // A click on an overlay window is the overlay's, not a tap in the game.
    if (!(IsPointerEvent(e) && _overlay && _overlay->wantsPointer())) {
      FeedTouch(touch, e, _size, points);  // mouse and fingers become the game's touches
      FeedMouse(mouse, e, _size, points);
    }
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
    TrackActivity(e);
  }
  return true;
}

void Window::TrackActivity(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT) {
    const Uint8 what = e.window.event;
    if (what == SDL_WINDOWEVENT_FOCUS_LOST) _focused = false;
    if (what == SDL_WINDOWEVENT_FOCUS_GAINED) _focused = true;
    if (what == SDL_WINDOWEVENT_MINIMIZED) _minimised = true;
    if (what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_MAXIMIZED) _minimised = false;
  }
  if (e.type == SDL_APP_WILLENTERBACKGROUND) _focused = false;
  if (e.type == SDL_APP_DIDENTERFOREGROUND) _focused = true;
  const bool active = _focused && !_minimised;
  if (active == _active) return;
  _active = active;
  if (!active) {
    // Whatever is held now is released elsewhere, where we cannot see it.
    KeyboardOf(_world).ReleaseAll();
    MouseOf(_world).ReleaseAll();
  }
  AppEventsOf(_world).OnFocusChanged.Invoke(active);
}

void Window::Pace(double frameStart) {
  // In the browser the next frame comes when the display wants one.
#ifndef __EMSCRIPTEN__
  const AppSettings& settings = AppSettingsOf(_world);
  const int rate = settings.targetFrameRate > 0 ? settings.targetFrameRate : (_vSyncWorks ? 0 : 60);
  if (rate <= 0) return;
  const double budget = 1.0 / rate;
  // Deadlines rather than sleeps of the leftover keep the average rate exact; a long stall starts afresh.
  _nextFrameAt = frameStart - _nextFrameAt > budget ? frameStart + budget : _nextFrameAt + budget;
  // Waiting in small steps with the queue pumped stamps the events that come meanwhile with
  // when they came, not with the next frame's start (the touch layer judges by these stamps).
  while (_nextFrameAt - ClockSeconds() > 0.001) {
    SDL_PumpEvents();
    SDL_Delay(1);
  }
#else
  (void)frameStart;
#endif
}

void Window::ReportStartup() {
  StartupTimeline& startup = _world.Service<StartupTimeline>();
  startup.Mark("swap");
  if (AppSettingsOf(_world).debugBuild) _world.log.Info("APP", startup.Summary());
}

void Window::PresentStartFrame(const glm::vec4& color) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
  _world.Service<StartupTimeline>().Mark("first frame");
  SDL_GL_SwapWindow(_window);
  ReportStartup();
  _startShown = true;
}

void Window::Run(std::optional<int> frames, const std::optional<ScreenshotRequest>& screenshot,
                 FrameClock clock) {
  _step = std::make_unique<FrameStep>(_world, frames, screenshot, std::move(clock));
  _lastFrameAt = ClockSeconds();
  _nextFrameAt = _lastFrameAt;
#ifdef __EMSCRIPTEN__
  // The browser calls the frame at its animation frame, presents it and paces
  // it. Run returns at once; the frames come after main has returned.
  emscripten_set_main_loop_arg(
      [](void* self) {
        Window& window = *static_cast<Window*>(self);
        if (!window.RunFrame()) {
          emscripten_cancel_main_loop();
          window._step.reset();
        }
      },
      this, 0, false);
#else
  while (RunFrame()) {
  }
  _step.reset();
#endif
}

bool Window::RunFrame() {
  if (_step->done() || !PumpEvents()) return false;
  if (!_active) {
    // In the background the world holds still; it resumes without a jump.
#ifndef __EMSCRIPTEN__
    SDL_WaitEventTimeout(nullptr, 100);
#endif
    _lastFrameAt = ClockSeconds();
    return true;
  }
  const double now = ClockSeconds();
  ApplySwapInterval();
  FollowDrawableSize();
  if (!_device) {
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  _step->Step(now - _lastFrameAt);
  _lastFrameAt = now;
  const bool firstFrame = _world.frameCount() == 1;
  if (firstFrame && !_startShown) _world.Service<StartupTimeline>().Mark("first frame");
  SDL_GL_SwapWindow(_window);
  if (firstFrame) {
    if (!_startShown) ReportStartup();
    AppEventsOf(_world).OnFirstFramePresented.Invoke();
  }
  Pace(now);
  return true;
}

}  // namespace engine
