// The level label: counted from 0 inside, shown from 1.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/ui/level_text.h"
#include "tests/game/core/flow_scene.h"

namespace {

TEST(LevelText, ShowsOneForLevelZeroAndFollowsEveryLevelChange) {
  flow_test::FlowScene scene;
  engine::Text* label = nullptr;
  scene.Build([&](flow_test::FlowScene& s) {
    engine::GameObject& go = s.world.CreateGameObject("Level Label");
    label = &go.AddComponent<engine::Text>();
    go.AddComponent<game::LevelText>().prefix = "LEVEL ";
  });
  // The first frame lets the label write its text before any level change. The later checks run no
  // frame, so SetLevel and IncreaseLevel have to update the text within the call: level 4 shows as
  // 5, then level 5 as 6.
  scene.Frames(1);
  EXPECT_EQ(label->text(), "LEVEL 1");
  scene.game->SetLevel(4);
  EXPECT_EQ(label->text(), "LEVEL 5");
  scene.game->IncreaseLevel();
  EXPECT_EQ(label->text(), "LEVEL 6");
}

}  // namespace
