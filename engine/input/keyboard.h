#pragma once
// Keyboard: the keys of a World, for editor aids and debug shortcuts (the
// game itself plays by touch).
//
// The window feeds SDL's key events (FeedKeyboard in sdl_devices.h); tests
// and tools call Press and Release. Nothing changes until the World's input
// phase at the start of the next frame, so every component reads the same
// keys for the whole frame:
//   GetKey      the key is held
//   GetKeyDown  it went down since the last frame (true for exactly one frame)
//   GetKeyUp    it came up since the last frame (true for exactly one frame)
// Key repeat is not a press. Losing focus lets every key go (the window calls
// ReleaseAll), so no key stays stuck while another program had them.
#include <cstddef>
#include <memory>

#include "engine/core/world.h"
#include "engine/input/button_states.h"

namespace engine {

// The keys editor aids use; letters and digits by the character they type.
// clang-format off
enum class Key {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Space, Escape, Return, Tab, Backspace, Delete,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count  // not a key: the size of the set
};
// clang-format on

class Keyboard final : public WorldSystem {
 public:
  explicit Keyboard(World& world);  // joins the world's input phase
  ~Keyboard() override;
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  // --- This frame (Key::None and Key::Count are never held)
  bool GetKey(Key key) const { return _keys.Held(Index(key)); }
  bool GetKeyDown(Key key) const { return _keys.Down(Index(key)); }
  bool GetKeyUp(Key key) const { return _keys.Up(Index(key)); }

  // --- Feeding (applied at the next input phase, in call order)
  void Press(Key key) { _keys.Press(Index(key)); }
  void Release(Key key) { _keys.Release(Index(key)); }
  void ReleaseAll() { _keys.ReleaseAll(); }

  // --- Player loop
  void OnInput() override { _keys.Apply(); }

 private:
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
  // None is kept out of the set so it can never read as held.
  static std::size_t Index(Key key) { return key == Key::None ? kKeys : static_cast<std::size_t>(key); }

  World& _world;
  ButtonStates<kKeys> _keys;
};

// The world's keyboard, made on first use.
inline Keyboard& KeyboardOf(World& world) {
  if (auto* keyboard = world.FindService<Keyboard>()) return *keyboard;
  return world.SetService(std::make_unique<Keyboard>(world));
}

}  // namespace engine
