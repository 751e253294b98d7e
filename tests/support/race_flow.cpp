/*
 * Sets up the race for tests, either from the shipped scene file or by attaching the flow
 * components in code, where both Add overloads share one attachment order.
 */
#include "tests/support/race_flow.h"

#include <memory>

#include "engine/data/content.h"

namespace test_support {

void LoadRaceScene(engine::World& world) {
  // Installed first, because the next line fetches this service from the world to load the scene.
  world.SetService(std::make_unique<engine::Content>(world, engine::DefaultContentRoot()));
  engine::ContentOf(world).LoadScene("scenes/Race.scene.json");
}

RaceFlow RaceFlow::Add(engine::World& world, const std::string& name) {
  return Add(world.CreateGameObject(name));
}

RaceFlow RaceFlow::Add(engine::GameObject& on) {
  RaceFlow flow;
  flow.game = &on.AddComponent<game::GameController>();
  flow.manager = &on.AddComponent<game::GameManager>();
  flow.actions = &on.AddComponent<game::GlobalActionController>();
  return flow;
}

}  // namespace test_support
