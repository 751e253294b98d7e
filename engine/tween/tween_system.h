#pragma once
// TweenSystem: the tweens and delayed calls of one World.
//
// Reach it with TweensOf(world); it is made on first use and steps every tween
// once per frame in the World's tween phase (after routines, before
// LateUpdate), in the order they were started. Game-time tweens advance by the
// frame's game time (nothing at time scale 0), real-time ones by its real time.
// A tween started during a frame before the tween phase takes a step of no time
// in that phase, so it writes its start value before the frame is drawn; one
// started later (in LateUpdate, or by a tween's callback) begins next frame.
//
// Each tween has an owner: once the owner has been freed the tween is dropped
// without another write or callback, so a setter may safely reach into the
// owner. Transform tweens are owned by the transform's object; a tween given
// no owner runs to its end whatever else is freed.
//
// Control is safe at any time, callbacks included: kills and completes act at
// once, tweens started meanwhile are not reached by the control call that was
// running, and ended tweens are cleared out only when no pass over them is
// under way.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_instance.h"
#include "engine/tween/tween_track.h"

namespace engine {

class TweenSystem final : public WorldSystem {
 public:
  explicit TweenSystem(World& world);  // joins the world's tween phase
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // --- Starting (the factories of tweens.h wrap it); a null track makes a delayed call
  Tween Start(std::unique_ptr<TweenTrack> track, float duration, const void* target, ObjectId owner);

  // --- Control, reaching running and paused tweens alike
  // Stops them where they are; with `complete`, CompleteTweensOf(target, true) instead.
  void KillTweensOf(const void* target, bool complete = false);
  // Jumps them to the end of their last pass, with or without their callbacks.
  void CompleteTweensOf(const void* target, bool withCallbacks = true);
  void KillTweensById(std::string_view id, bool complete = false);
  void CompleteTweensById(std::string_view id, bool withCallbacks = true);

  // --- Queries
  bool IsTweening(const void* target) const { return CountTweensOf(target) > 0; }
  int CountTweensOf(const void* target) const;             // running or paused
  int activeCount() const;                                 // every running or paused tween and delayed call
  std::uint64_t startedCount() const { return _started; }  // every tween and delayed call ever started

  // --- Player loop
  void OnAfterUpdate() override;

 private:
  friend class Tween;
  struct Slot {
    std::unique_ptr<TweenInstance> tween;  // null while the slot is free
    std::uint32_t generation = 1;
    int startFrame = 0;  // the world's frame count when it was started
  };
  // Holds ended tweens in place while any pass or callback is under way.
  class Lock {
   public:
    explicit Lock(TweenSystem& system) : _system(system) { ++_system._locks; }
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

   private:
    TweenSystem& _system;
  };

  TweenInstance* Find(std::uint32_t index, std::uint32_t generation) const;
  bool IsLive(const TweenInstance& tween) const;  // active, and its owner is still there
  template <class Matches>
  void Control(Matches matches, bool complete, bool withCallbacks);
  void Apply(TweenInstance& tween, bool complete, bool withCallbacks);
  void End(TweenInstance& tween, bool complete, bool withCallbacks);  // Apply under a lock
  void ClearEnded();

  World& _world;
  std::vector<Slot> _slots;  // slot 0 stays empty: the null handle
  std::vector<std::uint32_t> _freeSlots;
  std::vector<std::uint32_t> _order;  // slots of live tweens in start order: the step order
  std::uint64_t _started = 0;
  int _locks = 0;
  bool _mayHaveEnded = false;  // a tween was stepped, killed or completed since the last clearing
};

// The world's tween system, made on first use.
inline TweenSystem& TweensOf(World& world) {
  if (auto* tweens = world.FindService<TweenSystem>()) return *tweens;
  return world.SetService(std::make_unique<TweenSystem>(world));
}

}  // namespace engine
