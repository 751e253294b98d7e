// The statistics overlay: shown only with is_stats_enabled, one block per
// stats component, each followed by a rule.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/core/remote_parameters.h"
#include "game/services/game_controller_stats.h"
#include "game/services/stats_controller.h"
#include "tests/game/core/flow_scene.h"

namespace {

// Builds a flow scene with the remote switch, one stats component and an overlay object, runs two
// frames and lets the tests read the overlay's text. The switch is set while the scene is being
// built, before those frames, because the overlay decides from it whether to stay.
struct StatsScene {
  flow_test::FlowScene flow;
  engine::Text* label = nullptr;

  explicit StatsScene(bool enabled) {
    flow.Build([this, enabled](flow_test::FlowScene& s) {
      s.game->gameObject().AddComponent<game::RemoteParameters>().is_stats_enabled = enabled;
      s.game->gameObject().AddComponent<game::GameControllerStats>();
      engine::GameObject& overlay = s.world.CreateGameObject("Stats");
      label = &overlay.AddComponent<engine::Text>();
      overlay.AddComponent<game::StatsController>();
    });
    flow.Frames(2);
  }
};

TEST(StatsController, ListsEveryStatsBlockFollowedByARule) {
  StatsScene scene(true);
  // The block is two lines and an empty one, then the rule; the comparison is exact, down to the
  // capital in False.
  EXPECT_EQ(scene.label->text(),
            "GameStatus: False\nPP enabled: False\n\n---------------------------------\n");
  scene.flow.game->StartGame();
  scene.flow.Frames(1);
  EXPECT_EQ(scene.label->text(),
            "GameStatus: True\nPP enabled: False\n\n---------------------------------\n");
}

TEST(StatsController, RemovesItselfUnlessTheRemoteParameterIsOn) {
  StatsScene scene(false);
  // The overlay is looked up by name because label points into the object that has just been
  // removed.
  EXPECT_EQ(scene.flow.world.Find("Stats"), nullptr);
}

}  // namespace
