#pragma once
// ButtonStates: held, pressed-this-frame and released-this-frame for a small
// fixed set of buttons (keys, mouse buttons), fed between frames and applied
// once at the start of a frame.
//
// The keyboard and mouse sources share it. Feeding only queues; Apply (their
// input phase) first forgets the last frame's edges, then plays the queue in
// order: a press of a button not held holds it and marks it down, a release of
// a held one lets it go and marks it up. Repeats are ignored, so a press and
// release fed for the same frame read as both down and up, and not held.
#include <bitset>
#include <cstddef>
#include <vector>

namespace engine {

template <std::size_t N>
class ButtonStates {
 public:
  // --- This frame
  bool Held(std::size_t button) const { return button < N && _held[button]; }
  bool Down(std::size_t button) const { return button < N && _down[button]; }
  bool Up(std::size_t button) const { return button < N && _up[button]; }
  bool AnyHeld() const { return _held.any(); }

  // --- Feeding (out-of-range buttons are ignored)
  void Press(std::size_t button) { Queue(button, true); }
  void Release(std::size_t button) { Queue(button, false); }
  void ReleaseAll() {
    for (std::size_t b = 0; b < N; ++b)
      if (_held[b]) Queue(b, false);
  }

  // --- Once a frame
  void Apply() {
    _down.reset();
    _up.reset();
    for (const Change& c : _queue) {
      if (c.press && !_held[c.button]) {
        _held.set(c.button);
        _down.set(c.button);
      } else if (!c.press && _held[c.button]) {
        _held.reset(c.button);
        _up.set(c.button);
      }
    }
    _queue.clear();
  }

 private:
  struct Change {
    std::size_t button = 0;
    bool press = false;
  };
  void Queue(std::size_t button, bool press) {
    if (button < N) _queue.push_back({button, press});
  }

  std::bitset<N> _held, _down, _up;
  std::vector<Change> _queue;
};

}  // namespace engine
