#pragma once
// UnlockableObject: a part of the level that opens with an unlock area (new
// ground, new money): kept switched off in the scene, switched on by the
// area of `guid` when it unlocks. With `hideOnUnlock` it stands for the
// closed state instead (a fence) and is switched off.
//
// The scene's ObjectInitializer calls Initialize before the first frame,
// inactive objects included; an object whose GUID names no enabled unlock
// area stays as it is.
#include <string>

#include "engine/data/reflector.h"
#include "game/core/object_init.h"

namespace game {

class UnlockableObject final : public engine::Component, public IObjectInit {
 public:
  // --- Content
  std::string guid;           // the GUID of its unlock area
  bool hideOnUnlock = false;  // switched off, rather than on, by the unlock

  // --- Use
  void Initialize() override;  // subscribes to the area's OnUnlock
  void Unlock();

  void Reflect(engine::Reflector& r) override;
};

}  // namespace game
