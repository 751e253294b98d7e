#pragma once
// TouchInput: the finger source of a World.
//
// Whoever feeds it (the window's mouse and touch events, the tests, the
// auto-play bot) only queues presses, moves and releases; the World's input
// phase at the start of the next frame turns the queue into finger states and
// events, so every component sees the same fingers for the whole frame.
//
// One input phase, in this order:
//   1. every finger already down ages by the frame's real time and remembers
//      its position as lastScreenPosition;
//   2. the queue is applied in the order it was filled:
//        PressDown -> the finger joins fingers(), then OnFingerDown
//        Move      -> its position changes
//        Release   -> it leaves fingers(), then OnFingerUp, then OnFingerTap
//                     when it was a tap;
//   3. OnFingerUpdate once for every finger still down.
// A press and its release queued for the same frame are a finger of age 0: a
// tap. A release counts as a tap when the finger's age is at most
// tapThreshold and it ends less than swipeThreshold pixels from its start.
//
// The game switches the source off while it must not take touches (outside
// gameplay): a switched-off source drops its fingers and its queue at once,
// ignores what is fed to it and raises no events. A finger held through the
// switch is forgotten; its later moves and release are ignored.
//
// Screen positions are pixels from the window's bottom-left corner, y up.
//
// Timestamps: a feeder that knows when the platform saw an event passes how
// long before the coming frame began it happened (`secondsAgo`); the finger
// keeps that moment on the world's real clock (Finger::downTime, eventTime),
// so a judgement can ask where things stood when the finger really landed.
// Fed without one, an event happened at the start of the frame that applies it.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "engine/input/finger.h"

namespace engine {

class TouchInput final : public WorldSystem {
 public:
  explicit TouchInput(World& world);  // joins the world's input phase
  ~TouchInput() override;
  TouchInput(const TouchInput&) = delete;
  TouchInput& operator=(const TouchInput&) = delete;

  // --- Switch
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);

  // --- Settings
  float tapThreshold = 0.2f;     // real seconds a touch may last and still be a tap
  float swipeThreshold = 50.0f;  // pixels from its start a touch must stay under to be a tap
  // Whether a screen position lies on a UI element that takes touches; the canvas sets it.
  // Empty: nothing on screen takes touches.
  std::function<bool(glm::vec2)> isOverTouchTarget;

  // --- Feeding (applied at the next input phase, in call order)
  void PressDown(int index, glm::vec2 screenPosition,
                 double secondsAgo = 0.0);  // ignored while that index is down
  void Move(int index, glm::vec2 screenPosition, double secondsAgo = 0.0);  // ignored for an index not down
  void Release(int index, glm::vec2 screenPosition,
               double secondsAgo = 0.0);  // ignored for an index not down

  // --- Fingers down, in the order they went down
  const std::vector<Finger>& fingers() const { return _fingers; }
  const Finger* FindFinger(int index) const;  // nullptr when that index is not down

  // --- Events (the finger is a copy, valid for the call)
  Event<const Finger&> OnFingerDown;    // a new touch; fingers() already holds it
  Event<const Finger&> OnFingerUp;      // a touch ended; fingers() no longer holds it
  Event<const Finger&> OnFingerTap;     // after OnFingerUp, for a short touch that stayed put
  Event<const Finger&> OnFingerUpdate;  // every frame, for every finger down

  // --- Player loop
  void OnInput() override;

 private:
  enum class Action { Down, Move, Up };
  struct Queued {
    Action action = Action::Down;
    int index = 0;
    glm::vec2 screenPosition{0.0f};
    double secondsAgo = 0.0;  // before the frame that applies it
  };

  void Apply(const Queued& queued);
  void Press(const Queued& queued);
  void Lift(const Queued& queued);
  double EventTime(const Queued& queued) const;
  bool IsOverTouchTarget(glm::vec2 screenPosition) const;
  bool IsTap(const Finger& finger) const;
  Finger* Find(int index);

  World& _world;
  bool _enabled = true;
  std::vector<Queued> _queue;
  std::vector<Finger> _fingers;
};

// The world's touch source, made on first use.
inline TouchInput& TouchInputOf(World& world) {
  if (auto* input = world.FindService<TouchInput>()) return *input;
  return world.SetService(std::make_unique<TouchInput>(world));
}

}  // namespace engine
