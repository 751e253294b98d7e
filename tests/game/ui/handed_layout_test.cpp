// The left-handed mirror: a thumb-side control crosses to the other side and
// comes back exactly, at start and when the setting changes.
#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "game/core/player_settings.h"
#include "game/ui/handed_layout.h"

namespace {

// Checks the left-handed mirror on a live element and as a plain calculation. Changing the player
// settings makes the component move its RectTransform within the Change call, as no frame runs
// before the checks. Mirroring turns an x anchor or pivot into 1 - x and negates the x position,
// while y values stay. Switching back must restore the first placement exactly.
TEST(HandedLayout, MirrorsAcrossTheParentsCentreAndBackWithTheSetting) {
  engine::World world;
  engine::GameObject& go = world.CreateGameObject("Pause Button");
  auto& rt = go.AddComponent<engine::RectTransform>();
  rt.anchorMin = rt.anchorMax = {1.0f, 1.0f};
  rt.pivot = {1.0f, 0.8f};
  rt.SetAnchoredPosition({-24.0f, -30.0f});
  go.AddComponent<game::HandedLayout>();
  world.Frame(1.0 / 60.0);

  game::PlayerSettingValues v = game::PlayerSettingsOf(world).values();
  v.leftHanded = true;
  game::PlayerSettingsOf(world).Change(v);
  EXPECT_EQ(rt.anchorMin, glm::vec2(0.0f, 1.0f));
  EXPECT_EQ(rt.anchorMax, glm::vec2(0.0f, 1.0f));
  EXPECT_EQ(rt.pivot, glm::vec2(0.0f, 0.8f));
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(24.0f, -30.0f));

  v.leftHanded = false;
  game::PlayerSettingsOf(world).Change(v);
  EXPECT_EQ(rt.anchorMin, glm::vec2(1.0f, 1.0f));
  EXPECT_EQ(rt.pivot, glm::vec2(1.0f, 0.8f));
  EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-24.0f, -30.0f));
}

TEST(HandedLayout, AStretchedElementMirrorsItsAnchorSpan) {
  const game::HandedLayout::Placement p{{0.1f, 0.0f}, {0.4f, 1.0f}, {0.25f, 0.5f}, {5.0f, 2.0f}};
  // The anchor ends trade places to keep min below max: 1 - 0.4 = 0.6 becomes the minimum and 1 -
  // 0.1 = 0.9 the maximum.
  const game::HandedLayout::Placement m = game::HandedLayout::Mirrored(p);
  EXPECT_FLOAT_EQ(m.anchorMin.x, 0.6f);
  EXPECT_FLOAT_EQ(m.anchorMax.x, 0.9f);
  EXPECT_FLOAT_EQ(m.pivot.x, 0.75f);
  EXPECT_EQ(m.anchoredPosition, glm::vec2(-5.0f, 2.0f));
}

}  // namespace
