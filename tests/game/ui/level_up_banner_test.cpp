// The level-up banner: only a level reached is announced; a restart's
// re-announce of the same level and a level set lower are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/ui/level_up_banner.h"
#include "tests/game/core/flow_scene.h"

namespace {

TEST(LevelUpBanner, ShowsALevelReachedAndNothingForTheSameOrALowerLevel) {
  struct Case {
    const char* what;
    std::vector<int> levels;  // set in turn, after the session started on level 2
    std::string shown;        // the banner afterwards
  };
  const std::vector<Case> cases = {
      {"a level reached", {3}, "LEVEL 4!"},
      {"the restart announces the level it starts on", {2}, ""},
      {"a reset to a lower level", {0}, ""},
      {"a rise after a reset counts from the lower level", {0, 1}, "LEVEL 2!"},
  };
  for (const Case& c : cases) {
    flow_test::FlowScene scene;
    engine::Text* label = nullptr;
    game::LevelUpBanner* banner = nullptr;
    scene.prefs().SetInt(game::GameController::LevelSaveKey, 2);
    scene.Build([&](flow_test::FlowScene& s) {
      engine::GameObject& go = s.world.CreateGameObject("Level Up");
      label = &go.AddComponent<engine::Text>();
      banner = &go.AddComponent<game::LevelUpBanner>();
    });
    scene.Frames(1);
    EXPECT_EQ(label->text(), "") << c.what;
    EXPECT_EQ(banner->shownLevel(), 2) << c.what;
    for (int level : c.levels) scene.game->SetLevel(level);
    scene.Frames(1);
    EXPECT_EQ(label->text(), c.shown) << c.what;
    if (!c.shown.empty()) {
      EXPECT_FLOAT_EQ(label->alpha(), 1.0f) << c.what;
    }
  }
}

}  // namespace
