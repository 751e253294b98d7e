// The money labels, the floating "+gain$" text and the distance money.
#include <gtest/gtest.h>

#include "engine/engine_types.h"
#include "engine/render/world_text.h"
#include "engine/ui/text.h"
#include "game/progression/continues_money_generator.h"
#include "game/progression/money_earn_tween_trigger.h"
#include "game/progression/money_text.h"
#include "game/ui/ui_manager.h"
#include "tests/game/driver/driver_scene.h"
#include "tests/support/race_flow.h"

namespace {

// Checks how money changes reach the player: as label texts, as a floating gain text, and as
// income paid for distance driven. The session scene holds 100 banked money and serves the label
// and floating text tests, where a change made on the game or its manager is read back from the
// text. The distance tests use a driver scene instead, moving the car that the driver follows and
// reading the level money.
struct SessionScene {
  engine::World world;
  game::GameController* game = nullptr;
  game::GameManager* manager = nullptr;
  game::UIManager* ui = nullptr;

  SessionScene() {
    engine::RegisterEngineTypes();  // pooled copies carry only registered components
    world.log.SetEcho(false);
    world.BeginBatch();
    const test_support::RaceFlow flow = test_support::RaceFlow::Add(world);
    game = flow.game;
    manager = flow.manager;
    ui = &world.CreateGameObject("Canvas").AddComponent<game::UIManager>();
    world.EndBatch();
    // The 100 is earned before any label or trigger is added, so they meet it as money already
    // held. The label test expects it in the first text, and the floating text test spends from
    // it.
    game->EarnMoney(100);
    world.Frame(1.0 / 60.0);
  }
  // Each label gets a batch and a frame of its own, so labels are enabled in the order of the
  // calls. The check on the active label depends on this. The type is set before the batch ends,
  // ahead of the label's first frame.
  engine::Text& Label(game::MoneyText::Types type) {
    world.BeginBatch();
    engine::GameObject& go = world.CreateGameObject("Money");
    auto& text = go.AddComponent<engine::Text>();
    go.AddComponent<game::MoneyText>().type = type;
    world.EndBatch();
    world.Frame(1.0 / 60.0);
    return text;
  }
};

TEST(MoneyText, EachKindShowsAndFollowsItsMoneyAndTheLastEnabledIsTheTarget) {
  using Types = game::MoneyText::Types;
  SessionScene scene;
  engine::Text& banked = scene.Label(Types::GameMoney);
  engine::Text& level = scene.Label(Types::LevelMoney);
  engine::Text& total = scene.Label(Types::TotalMoney);
  EXPECT_EQ(banked.text(), "100");
  EXPECT_EQ(level.text(), "0");
  EXPECT_EQ(total.text(), "100");

  // Banked money becomes 100 - 30 = 70, level money 40, and the total 70 + 40 = 110. No frame runs
  // before the checks, so the labels must update within these calls.
  scene.manager->SetLevelMoney(40);
  scene.game->SpendMoney(30);
  EXPECT_EQ(banked.text(), "70");
  EXPECT_EQ(level.text(), "40");
  EXPECT_EQ(total.text(), "110");
  EXPECT_EQ(game::MoneyText::Active(scene.world), total.GetComponent<game::MoneyText>());
}

TEST(MoneyEarnTweenTrigger, AGainFloatsPlusTheAmountAndDollarAndASpendShowsNothing) {
  SessionScene scene;
  scene.world.BeginBatch();
  engine::GameObject& root = scene.world.CreateGameObject("Earn");
  engine::GameObject& effect = scene.world.CreateGameObject("Text", &root);
  effect.AddComponent<engine::WorldText>();
  // An inactive template is left out of the search for texts below, so the one text found is the
  // pooled copy.
  effect.SetActive(false);
  auto& trigger = root.AddComponent<game::MoneyEarnTweenTrigger>();
  trigger.effectTemplate = &effect;
  scene.world.EndBatch();
  scene.world.Frame(1.0 / 60.0);

  scene.game->SpendMoney(40);  // from the 100 held at the start: not a gain
  EXPECT_EQ(trigger.pool().createdCount(), 0);
  scene.game->EarnMoney(15);
  ASSERT_EQ(trigger.pool().createdCount(), 1);
  auto texts = root.GetComponentsInChildren<engine::WorldText>();
  ASSERT_EQ(texts.size(), 1u) << "the template stays hidden";
  EXPECT_EQ(texts[0]->text(), "+15$");

  // 70 frames are about 1.17 s, enough for the text to rise, fade and go back to the pool. The
  // pointer in texts stays usable afterwards because the pool keeps the object, which is how its
  // final height can still be read.
  for (int i = 0; i < 70; ++i) scene.world.Frame(1.0 / 60.0);
  EXPECT_TRUE(root.GetComponentsInChildren<engine::WorldText>().empty()) << "faded out and returned";
  EXPECT_GT(texts[0]->transform().position().y, 4.9f) << "risen to its height";
  scene.game->EarnMoney(5);
  EXPECT_EQ(trigger.pool().createdCount(), 1) << "the faded text is reused";
}

TEST(ContinuesMoneyGenerator, PaysOncePerStepOfDistanceAndAtMostOnceAFrame) {
  driver_test::DriverScene scene;
  auto& generator = scene.world.CreateGameObject("Income").AddComponent<game::ContinuesMoneyGenerator>();
  generator.incomePerEarn = 10;  // the step is 10 / 3.28084 = 3.048 feet
  scene.StartRace();
  scene.Frames(2);
  ASSERT_EQ(scene.manager->LevelMoney(), 0) << "nothing until the driver moves";

  // 0.5 m a frame is 1.64 feet: one payment every second frame.
  auto moveSeat = [&](float metres) {
    scene.car->transform().SetPosition(scene.car->transform().position() + glm::vec3(0.0f, 0.0f, metres));
    scene.Frame();
  };
  for (int i = 0; i < 20; ++i) moveSeat(0.5f);
  scene.Frames(2);  // the driver follows its seat a frame late
  const int paid = scene.manager->LevelMoney();
  // Twenty moves of 0.5 m with a payment every second frame make ten payments of 10, so 100. The
  // lower bound leaves room for one payment fewer.
  EXPECT_GE(paid, 90);
  EXPECT_LE(paid, 100);

  moveSeat(30.0f);  // ten steps at once
  scene.Frame();
  EXPECT_EQ(scene.manager->LevelMoney(), paid + 10) << "one payment a frame, the rest is not carried over";
}

TEST(ContinuesMoneyGenerator, ScalesEachPaymentByTheIncomeUpgrade) {
  driver_test::SceneOptions options;
  options.incomeValue = 1.5f;
  driver_test::DriverScene scene(options);
  auto& generator = scene.world.CreateGameObject("Income").AddComponent<game::ContinuesMoneyGenerator>();
  generator.incomePerEarn = 10;
  scene.StartRace();
  scene.Frames(2);
  // 5 m is about 16.4 feet, more than one step of 3.048 feet, but covered in a single move it
  // earns one payment: 10 * 1.5 = 15. The extra frames let the driver catch up with its seat.
  scene.car->transform().SetPosition(scene.car->transform().position() + glm::vec3(0.0f, 0.0f, 5.0f));
  scene.Frames(3);
  EXPECT_EQ(scene.manager->LevelMoney(), 15) << "one payment of 10 at an income of 1.5";
}

}  // namespace
