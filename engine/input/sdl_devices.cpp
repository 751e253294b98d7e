/*
 * Translates SDL key and mouse events into calls on Keyboard and Mouse, which hold them back until
 * their own input phase. Keys pass through KeyOf, which tries the contiguous runs first and then a
 * table; mouse positions pass through WindowToScreenPixels. Events that map to nothing are dropped
 * without touching the device.
 */
#include "engine/input/sdl_devices.h"

#include <optional>

#include <SDL.h>

#include "engine/input/sdl_touch.h"

namespace engine {
namespace {

// A symbol inside [first, first + count) maps to the key that far from `base`.
Key InRun(int code, int first, int count, Key base) {
  const int offset = code - first;
  // With first SDLK_a and base Key::A, SDLK_c has offset 2 and gives Key::C. No run starts at
  // Key::None, so None can stand for "outside this run".
  return offset >= 0 && offset < count ? static_cast<Key>(static_cast<int>(base) + offset) : Key::None;
}

std::optional<MouseButton> ButtonOf(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    default:
      return std::nullopt;
  }
}

}  // namespace

Key KeyOf(int code) {
  // SDL's letters, digits and function keys are contiguous runs, as are ours.
  for (const Key k : {InRun(code, SDLK_a, 26, Key::A), InRun(code, SDLK_0, 10, Key::Digit0),
                      InRun(code, SDLK_F1, 12, Key::F1)})
    if (k != Key::None) return k;
  struct Named {
    int code;
    Key key;
  };
  static constexpr Named kNamed[] = {
      {SDLK_SPACE, Key::Space},       {SDLK_ESCAPE, Key::Escape},     {SDLK_RETURN, Key::Return},
      {SDLK_AC_BACK, Key::Escape},  // the phone's back key does what Escape does
      {SDLK_KP_ENTER, Key::Return},   {SDLK_TAB, Key::Tab},           {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_DELETE, Key::Delete},     {SDLK_LEFT, Key::LeftArrow},    {SDLK_RIGHT, Key::RightArrow},
      {SDLK_UP, Key::UpArrow},        {SDLK_DOWN, Key::DownArrow},    {SDLK_LSHIFT, Key::LeftShift},
      {SDLK_RSHIFT, Key::RightShift}, {SDLK_LCTRL, Key::LeftControl}, {SDLK_RCTRL, Key::RightControl},
      {SDLK_LALT, Key::LeftAlt},      {SDLK_RALT, Key::RightAlt}};
  for (const Named& n : kNamed)
    if (n.code == code) return n.key;
  return Key::None;
}

void FeedKeyboard(Keyboard& keyboard, const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
  // ButtonStates ignores a press of a held key, but after ReleaseAll the key is no longer held,
  // and a repeat would then read as a fresh press.
  if (event.key.repeat != 0) return;
  const Key key = KeyOf(event.key.keysym.sym);
  if (key == Key::None) return;
  if (event.type == SDL_KEYDOWN)
    keyboard.Press(key);
  else
    keyboard.Release(key);
}

void FeedMouse(Mouse& mouse, const SDL_Event& event, glm::ivec2 drawableSize, glm::ivec2 windowSize) {
  // A position needs both sizes, so without them the whole event is dropped, button changes
  // included.
  if (drawableSize.x <= 0 || drawableSize.y <= 0 || windowSize.x <= 0 || windowSize.y <= 0) return;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      mouse.MoveTo(WindowToScreenPixels({event.motion.x, event.motion.y}, drawableSize, windowSize));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      const std::optional<MouseButton> button = ButtonOf(b.button);
      if (b.which == SDL_TOUCH_MOUSEID || !button) return;
      // The click carries its own position, so the button edge and the place it happened show up
      // in the same frame even without a motion event. At twice the density, (10, 0) in a 100x50
      // window becomes (21, 99) of 200x100.
      mouse.MoveTo(WindowToScreenPixels({b.x, b.y}, drawableSize, windowSize));
      if (event.type == SDL_MOUSEBUTTONDOWN)
        mouse.Press(*button);
      else
        mouse.Release(*button);
      return;
    }
    default:
      return;
  }
}

}  // namespace engine
