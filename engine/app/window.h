#pragma once
// Window: the SDL window with its OpenGL 3.3 core context, and the real-time
// player loop that runs in it. Focus loss stops the world advancing; closing
// the window ends the loop cleanly.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/world.h"

struct SDL_Window;

namespace engine {

class Window {
 public:
  // nullptr (with a log line) when no window or context can be had.
  static std::unique_ptr<Window> Open(World& world, const std::string& title, int width = 540, int height = 960);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Runs frames until the window closes, the game asks to quit, or `frames` have run.
  void Run(std::optional<int> frames);

 private:
  Window(World& world, SDL_Window* window, void* context) : _world(world), _window(window), _context(context) {}
  bool PumpEvents();  // false when the window was closed

  World& _world;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _focused = true;
};

}  // namespace engine
