#pragma once
// Tween: the handle game code keeps to a running tween or delayed call.
//
//   engine::TweenScale(arrow, glm::vec3(1.0f), 0.2f)
//       .SetEase(engine::EaseKind::OutBack)
//       .SetDelay(0.1f)
//       .OnComplete([this] { Hide(); });
//
// A handle is a slot index and a generation, like an ObjectId: once its tween
// has ended (completed or killed) it reads as inactive and every call on it is
// ignored, so a handle may be kept across frames and used without checks. A
// default-made handle names nothing.
//
// Settings take effect at once; the delay, relativity and From only before
// the tween begins (its first step after the delay).
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/tween_instance.h"

namespace engine {

class World;

class Tween {
 public:
  Tween() = default;

  // --- Timing
  Tween& SetDelay(float seconds);                                 // before the first pass
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);  // passes in all (at least 1); -1 forever
  Tween& SetRealTime(bool realTime = true);                       // ignore the time scale

  // --- Shape
  Tween& SetEase(EaseKind ease);  // default kDefaultEase (OutQuad)
  // Maps the eased progress to the blend of start and end (a punch's swing); empty: the progress itself.
  Tween& SetShape(std::function<float(float)> shape);
  Tween& SetRelative(bool relative = true);  // the end value is an offset from the start
  // Runs from the given value to the current one instead, jumping to the given
  // value at once; with `relative` the given value is an offset from the current one.
  Tween& From(bool relative = false);

  // --- Identity
  Tween& SetId(std::string id);          // for KillTweensById and friends
  Tween& SetTarget(const void* target);  // for KillTweensOf and friends

  // --- Callbacks (each replaces the one set before)
  Tween& OnComplete(std::function<void()> callback);  // once, when the last pass ends
  Tween& OnUpdate(std::function<void()> callback);    // after every value written

  // --- Control
  void Kill(bool complete = false);          // stop where it is; with `complete`, Complete(true) instead
  void Complete(bool withCallbacks = true);  // jump to the end of the last pass (endless: of this one)
  void Pause();
  void Play();
  bool IsActive() const;   // running or paused
  bool IsPlaying() const;  // running (in its delay or its passes)

 private:
  friend class TweenSystem;
  Tween(World& world, std::uint32_t index, std::uint32_t generation)
      : _world(&world), _index(index), _generation(generation) {}
  TweenInstance* Find() const;
  void End(bool complete, bool withCallbacks);

  World* _world = nullptr;
  std::uint32_t _index = 0;       // slot in the world's tween table; 0 = none
  std::uint32_t _generation = 0;  // must match the slot's generation to resolve
};

}  // namespace engine
