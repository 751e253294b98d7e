#include "engine/app/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/app/app_settings.h"

namespace engine {

std::unique_ptr<Window> Window::Open(World& world, const std::string& title, int width, int height) {
  // Only what a frame needs; haptics and controllers are opened lazily because enumerating them is slow.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    world.log.Error("APP", std::string("cannot start the video system: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    world.log.Error("APP", std::string("cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    world.log.Error("APP", std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(AppSettingsOf(world).vSyncCount > 0 ? 1 : 0);
  return std::unique_ptr<Window>(new Window(world, window, context));
}

Window::~Window() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _focused = false;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) _focused = true;
    }
    if (e.type == SDL_APP_WILLENTERBACKGROUND) _focused = false;
    if (e.type == SDL_APP_DIDENTERFOREGROUND) _focused = true;
  }
  return true;
}

void Window::Run(std::optional<int> frames) {
  AppSettings& settings = AppSettingsOf(_world);
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  for (int frame = 0; !frames || frame < *frames; ++frame) {
    if (!PumpEvents() || settings.quitRequested) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double realDelta = static_cast<double>(now - last) / ticksPerSecond;
    last = now;
    // In the background the world holds still; it resumes without a jump.
    if (_focused) _world.Frame(realDelta);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    glViewport(0, 0, w, h);
    glClearColor(0.45f, 0.68f, 0.93f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(_window);
    // The frame-rate lock, when the game asked for one and vertical sync does not pace us.
    if (settings.targetFrameRate > 0) {
      const double budget = 1.0 / settings.targetFrameRate;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
}

}  // namespace engine
