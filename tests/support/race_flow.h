#pragma once
// The race as the game tests set it up: the shipped race scene loaded whole,
// or its flow objects built by hand — the session (money, level, win and
// loss), the race stages and the global actions, on one object in the order
// the race scene lists them. Add those inside a batch, as a loaded scene does,
// so that every Awake runs before any Start.
#include <string>

#include "engine/core/world.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/global_action_controller.h"

namespace test_support {

// Gives `world` the shipped content and loads the race scene from it, as the game starts.
void LoadRaceScene(engine::World& world);

// The three flow components of a scene built in code.
struct RaceFlow {
  game::GameController* game = nullptr;             // the session
  game::GameManager* manager = nullptr;             // the race stages
  game::GlobalActionController* actions = nullptr;  // the global actions

  // The three on a new root object named `name`.
  static RaceFlow Add(engine::World& world, const std::string& name = "Game");
  // The three on an object the test already holds.
  static RaceFlow Add(engine::GameObject& on);
};

}  // namespace test_support
