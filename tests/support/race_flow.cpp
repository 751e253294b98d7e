#include "tests/support/race_flow.h"

namespace test_support {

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
