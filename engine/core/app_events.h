#pragma once
// AppEvents: what the application layer tells the game about the program
// itself (a World service). The window raises them; sound, the save and
// anything else that must react to the program's situation listens:
//   Listen(engine::AppEventsOf(world()).OnFocusChanged, [this](bool active) { ... });
#include "engine/core/event.h"
#include "engine/core/world.h"

namespace engine {

struct AppEvents {
  // false: the window lost focus, was minimised or went to the background, and the
  // world holds still from this frame on; true: it is back and the world runs again.
  // Raised only on a change, before the next frame.
  Event<bool> OnFocusChanged;
  // The first frame is on screen: the moment for start-up work that the player
  // need not wait for (opening the sound device probes the system's drivers).
  Event<> OnFirstFramePresented;
};

inline AppEvents& AppEventsOf(World& world) {
  return world.Service<AppEvents>();
}

}  // namespace engine
