#pragma once
// Mouse: the pointer of a World, for editor aids (the game plays by touch:
// the left button also reaches it as finger 0 through the touch layer).
//
// The window feeds SDL's mouse events (FeedMouse in sdl_devices.h); tests and
// tools call MoveTo, Press and Release. As with the keyboard, nothing changes
// until the World's input phase at the start of the next frame:
//   position()      screen pixels from the bottom-left corner, y up (the
//                   camera's screen coordinates); the last place fed
//   GetButton       the button is held
//   GetButtonDown   it went down since the last frame (exactly one frame)
//   GetButtonUp     it came up since the last frame (exactly one frame)
#include <cstddef>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/input/button_states.h"

namespace engine {

enum class MouseButton { Left = 0, Middle = 1, Right = 2 };

class Mouse final : public WorldSystem {
 public:
  explicit Mouse(World& world);  // joins the world's input phase
  ~Mouse() override;
  Mouse(const Mouse&) = delete;
  Mouse& operator=(const Mouse&) = delete;

  // --- This frame
  glm::vec2 position() const { return _position; }
  bool GetButton(MouseButton button) const { return _buttons.Held(Index(button)); }
  bool GetButtonDown(MouseButton button) const { return _buttons.Down(Index(button)); }
  bool GetButtonUp(MouseButton button) const { return _buttons.Up(Index(button)); }

  // --- Feeding (applied at the next input phase)
  void MoveTo(glm::vec2 screenPixels) { _pendingPosition = screenPixels; }
  void Press(MouseButton button) { _buttons.Press(Index(button)); }
  void Release(MouseButton button) { _buttons.Release(Index(button)); }
  void ReleaseAll() { _buttons.ReleaseAll(); }

  // --- Player loop
  void OnInput() override;

 private:
  static constexpr std::size_t kButtons = 3;
  static std::size_t Index(MouseButton button) { return static_cast<std::size_t>(button); }

  World& _world;
  glm::vec2 _position{0.0f};
  std::optional<glm::vec2> _pendingPosition;
  ButtonStates<kButtons> _buttons;
};

// The world's mouse, made on first use.
inline Mouse& MouseOf(World& world) {
  if (auto* mouse = world.FindService<Mouse>()) return *mouse;
  return world.SetService(std::make_unique<Mouse>(world));
}

}  // namespace engine
