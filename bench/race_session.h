#pragma once
// RaceSession: the race scene in a fresh World of seed 3 with the autopilot
// playing it headless, as the benchmarks of whole runs measure it.
#include "engine/core/world.h"
#include "engine/data/content.h"
#include "engine/render/renderer.h"
#include "game/game_types.h"
#include "game/vehicle/autopilot.h"

namespace bench {

struct RaceSession {
  explicit RaceSession(game::BuyPolicy buy) {
    game::RegisterGameTypes();
    world.log.SetEcho(false);
    // As the game runs headless: nothing is drawn, nor ever will be.
    engine::RendererOf(world).cullWithoutListeners = false;
    engine::RendererOf(world).neverDrawn = true;
    engine::ContentOf(world).LoadScene("scenes/Race.scene.json");
    pilot = &world.CreateGameObject("Autopilot").AddComponent<game::Autopilot>();
    pilot->successRate = 1.0f;
    pilot->buy = buy;
  }
  // Plays frames of 1/60 s until `runs` runs have finished in all.
  void PlayUntil(int runs) {
    while (pilot->finishedRuns() < runs) world.Frame(1.0 / 60.0);
  }

  engine::World world{3};
  game::Autopilot* pilot = nullptr;
};

}  // namespace bench
