#pragma once
// The save of a World. The app provides the file-backed one at start-up
// (World::SetService); a World that got none (tests, tools) gets an in-memory
// save on first use, so game code never has to test for it.
#include "engine/core/world.h"
#include "engine/storage/prefs.h"

namespace engine {

inline Prefs& PrefsOf(World& world) {
  if (auto* prefs = world.FindService<Prefs>()) return *prefs;
  return world.SetService(Prefs::OpenInMemory(world.log));
}

}  // namespace engine
