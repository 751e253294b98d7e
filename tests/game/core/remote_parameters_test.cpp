// The race's tunables: read from the scene, the documented defaults without
// it, and the version text.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/app_settings.h"
#include "engine/core/world.h"
#include "engine/data/codecs.h"
#include "game/core/remote_parameters.h"

namespace {

using Json = nlohmann::json;

Json Written(game::RemoteParameterValues& values) {
  engine::WriteContext ctx;
  return engine::WriteFields(values, ctx);
}

TEST(RemoteParameters, WalkthroughOfTheDefaultsAndTheScenesValues) {
  // Without a RemoteParameters in the scene every reader gets the code defaults.
  engine::World world;
  EXPECT_EQ(game::RemoteParameters::Current(world).raceStartDelay, 3);

  // The nine tunables and their defaults, under the names content and the parameter tool use.
  game::RemoteParameterValues defaults;
  EXPECT_EQ(Written(defaults), Json::parse(R"({
    "touchSwitchersEnabled": true, "repeat_level_start": -1, "is_stats_enabled": false,
    "afterLaunchInputDelay": 3.0, "raceStartDelay": 3, "meterToMileFactor": 1.0,
    "newLevelSpawnOffset": 10.0, "carStartOffset": 10.0, "gameLostDelay": 1.0})"));

  // With one, readers get the scene's values.
  auto& params = world.CreateGameObject("Game").AddComponent<game::RemoteParameters>();
  std::vector<engine::ContentIssue> issues;
  engine::ReadContext ctx;
  ctx.issues = &issues;
  engine::ReadFields(params, Json{{"raceStartDelay", 5}, {"carStartOffset", 12.5}}, ctx);
  ASSERT_TRUE(issues.empty());
  EXPECT_EQ(&game::RemoteParameters::Current(world), &params);
  EXPECT_EQ(game::RemoteParameters::Current(world).raceStartDelay, 5);
  EXPECT_EQ(game::RemoteParameters::Current(world).carStartOffset, 12.5f);
  EXPECT_EQ(game::RemoteParameters::Current(world).gameLostDelay, 1.0f);
}

TEST(RemoteParameters, BuildVersionIsTheApplicationVersion) {
  engine::World world;
  engine::AppSettingsOf(world).version = "1.1";
  auto& params = world.CreateGameObject("Game").AddComponent<game::RemoteParameters>();
  EXPECT_EQ(params.buildVersion(), "1.1");
}

}  // namespace
