// The progression reports to the publisher SDK: the session's start, each level
// passed, the lost run, and upgrades only when the SDK was ready at start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/publisher_sdk.h"
#include "game/services/quolla_tarvo_controller.h"
#include "tests/game/core/flow_scene.h"
#include "tests/game/progression/upgrade_scene.h"

namespace {

// "level_started 2", "design Speed_upgrade 5", ...
std::vector<std::string> Reported(engine::World& world) {
  std::vector<std::string> out;
  for (const engine::PublisherEvent& e : engine::PublisherSdkOf(world).events()) {
    std::string line(engine::EventName(e.kind));
    if (!e.name.empty()) line += " " + e.name;
    if (e.value) line += " " + std::to_string(static_cast<int>(*e.value));
    out.push_back(line);
  }
  return out;
}

TEST(QuollaTarvoController, ReportsTheSessionStartEachLevelPassedAndTheLostRun) {
  flow_test::FlowScene scene;
  scene.Build([](flow_test::FlowScene& s) {
    s.world.CreateGameObject("Sdk").AddComponent<game::QuollaTarvoController>();
  });
  scene.Frames(1);

  // First level of a first session.
  scene.game->StartGame();
  EXPECT_EQ(Reported(scene.world), (std::vector<std::string>{"gameplay_started", "level_started 1"}));

  // The car enters two more levels: the index is raised before PassedCheckpoint, so the new level is
  // reported.
  for (int i = 0; i < 2; ++i) {
    scene.game->IncreaseLevel();
    scene.actions->PassedCheckpoint.Invoke();
  }
  scene.game->LostGame();
  EXPECT_EQ(
      Reported(scene.world),
      (std::vector<std::string>{"gameplay_started", "level_started 1", "level_completed", "level_started 2",
                                "level_completed", "level_started 3", "level_failed"}));
}

TEST(QuollaTarvoController, ReportsUpgradesOnlyWhenTheSdkWasReadyAtStart) {
  for (const bool ready : {true, false}) {
    upgrade_test::UpgradeScene scene({{"gear", {{"name", "Speed"}}}}, 1000);
    if (ready) engine::PublisherSdkOf(scene.world).Initialize();
    auto& reporter = scene.world.CreateGameObject("Sdk").AddComponent<game::QuollaTarvoController>();
    scene.world.Frame(1.0 / 60.0);
    engine::PublisherSdkOf(scene.world).Initialize();  // too late for a reporter that started without it
    EXPECT_EQ(reporter.ReportsUpgrades(), ready);

    scene.game->SetLevel(4);
    scene.upgrades->gear.BuyNextLevel();
    const std::vector<std::string> expected =
        ready ? std::vector<std::string>{"design Speed_upgrade 5"} : std::vector<std::string>{};
    EXPECT_EQ(Reported(scene.world), expected) << (ready ? "ready" : "not ready");
  }
}

}  // namespace
