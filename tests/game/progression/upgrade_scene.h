#pragma once
// Test scaffolding for the upgrades: a session controller holding money and
// the upgrade registry configured from JSON in one batch, as a loaded scene
// configures it (fields read before Awake).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/codecs.h"
#include "engine/storage/world_prefs.h"
#include "game/progression/incremental_parameter_controller.h"
#include "tests/support/race_flow.h"

namespace upgrade_test {

using Json = engine::Json;

// Three valid, distinct parameters; a test patches what it is about.
inline Json BaseFields() {
  return Json::parse(R"({
    "gear":       {"guid": "gear-guid",       "name": "Gear",       "prices": [100, 250, 0], "levelValues": [60, 80, 100]},
    "extraction": {"guid": "extraction-guid", "name": "Extraction", "prices": [100, 250, 0], "levelValues": [1, 2, 3]},
    "income":     {"guid": "income-guid",     "name": "Income",     "prices": [50, 0],       "levelValues": [1, 2]}
  })");
}

struct UpgradeScene {
  engine::World world;
  game::GameController* game = nullptr;
  game::IncrementalParameterController* upgrades = nullptr;
  game::RankController* ranks = nullptr;

  // `patch` is merged into BaseFields (null removes a key).
  explicit UpgradeScene(const Json& patch = Json::object(), int money = 0) {
    world.log.SetEcho(false);
    game = test_support::RaceFlow::Add(world).game;
    if (money > 0) game->EarnMoney(money);
    Json fields = BaseFields();
    fields.merge_patch(patch);
    world.BeginBatch();
    ranks = &world.CreateGameObject("Ranks").AddComponent<game::RankController>();
    ranks->ranks.resize(1);
    ranks->ranks[0].guid = "car-rank";
    ranks->ranks[0].levelPrices = {100};
    upgrades = &world.CreateGameObject("Upgrades").AddComponent<game::IncrementalParameterController>();
    std::vector<engine::ContentIssue> issues;
    engine::ReadContext ctx;
    ctx.issues = &issues;
    engine::ReadFields(*upgrades, fields, ctx);
    EXPECT_TRUE(issues.empty()) << "the test's fields must read cleanly";
    world.EndBatch();
    world.Frame(1.0 / 60.0);  // before-first-frame steps: the registry takes the car's rank
  }
  // What the registry has deposited into the car's rank so far.
  int deposited() { return ranks->ranks[0].currentDepositMoney(); }
  engine::Prefs& prefs() { return engine::PrefsOf(world); }
};

}  // namespace upgrade_test
