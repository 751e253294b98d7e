// The upgrade button: level, price or maxed mark, value, fill, affordability and the purchase.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/incremental_param_button.h"
#include "upgrade_controls_scene.h"
#include "upgrade_scene.h"

namespace {

using ::testing::ElementsAre;
using upgrade_test::Json;
using upgrade_test::RecordingText;

// Drives the upgrade button through a scene with real money and stored levels, and checks what it
// writes and shows. The scene stores a level, wires one button to recording labels, a maxed mark
// and a fill, then runs a frame, so tests start from a button that has already drawn itself. Later
// changes come through BuyNextLevel, a refused tap or passing frames. The labels keep their texts
// in order, which lets a test count refreshes as well as read the last text.
struct ButtonScene : upgrade_test::UpgradeScene {
  game::IncrementalParamButton* button = nullptr;
  engine::Button* pressable = nullptr;
  RecordingText* level = nullptr;
  RecordingText* cost = nullptr;
  RecordingText* value = nullptr;
  engine::GameObject* maxed = nullptr;
  engine::Image* fill = nullptr;

  // The level is saved before the button exists, so its first drawing already shows storedLevel.
  // The references are filled in before the batch ends and the first frame runs; a new field the
  // button relies on belongs in that same stretch.
  ButtonScene(const std::string& guid, const Json& patch = Json::object(), int money = 0, int storedLevel = 0)
      : UpgradeScene(patch, money) {
    prefs().SetInt(guid + "_level", storedLevel);
    world.BeginBatch();
    engine::GameObject& root = world.CreateGameObject("Button");
    pressable = &root.AddComponent<engine::Button>();
    auto label = [&](const char* name) {
      engine::GameObject& go = world.CreateGameObject(name, &root);
      go.AddComponent<engine::Text>();
      return &go.AddComponent<RecordingText>();
    };
    level = label("Level");
    cost = label("Cost");
    value = label("Value");
    maxed = &world.CreateGameObject("Maxed", &root);
    fill = &world.CreateGameObject("Fill", &root).AddComponent<engine::Image>();
    // Starting from zero means that a fill of 0.5 seen later must have been set by the button.
    fill->fillAmount = 0.0f;
    button = &root.AddComponent<game::IncrementalParamButton>();
    button->paramGuid = guid;
    button->levelField = level;
    button->costField = cost;
    button->valueField = value;
    button->MaxedIndicator = maxed;
    button->fillImage = fill;
    button->_button = pressable;
    world.EndBatch();
    world.Frame(1.0 / 60.0);
  }
  // Runs whole frames and drops a fraction: 0.1 s gives 6 frames and 0.4 s gives 24.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.Frame(1.0 / 60.0);
  }
};

TEST(IncrementalParamButton, AtTheLastLevelShowsTheMarkAndCannotBePressedWhateverTheMoney) {
  // Stored levels count from 0, so 1 is the last of income's two levels and is shown as "2". The
  // 100000 money rules out a lack of funds as the reason the button is off.
  ButtonScene scene("income-guid", Json::object(), 100000, 1);  // income has two levels
  EXPECT_EQ(scene.level->written.back(), "2") << "the level counted from 1: NumberOfLevels";
  EXPECT_TRUE(scene.maxed->activeSelf());
  EXPECT_FALSE(scene.cost->gameObject().activeSelf());
  EXPECT_TRUE(scene.cost->written.empty()) << "no price is written at the last level";
  EXPECT_FALSE(scene.pressable->interactable);
  EXPECT_EQ(scene.value->written.back(), "Income: 2");
}

TEST(IncrementalParamButton, MoneyEqualToThePriceBuysAndTheButtonRefreshesTwice) {
  ButtonScene scene("extraction-guid", Json::object(), 100);  // the first step costs 100
  EXPECT_TRUE(scene.pressable->interactable);
  EXPECT_FALSE(scene.maxed->activeSelf());
  EXPECT_THAT(scene.cost->written, ElementsAre("$ 100"));
  EXPECT_THAT(scene.level->written, ElementsAre("1"));

  scene.button->BuyNextLevel();
  EXPECT_EQ(scene.game->Money(), 0);
  // Once for the money spent (still the old level), once for the new level.
  EXPECT_THAT(scene.level->written, ElementsAre("1", "1", "2"));
  // The middle text pairs the new money, 0, with the old price, 100, because the money refresh
  // runs before the level moves on. The last one pairs 0 with the second price, 250.
  EXPECT_THAT(scene.cost->written, ElementsAre("$ 100", "Need $100", "Need $250"));
  EXPECT_EQ(scene.value->written.back(), "Extraction: 2");
  EXPECT_FALSE(scene.pressable->interactable) << "nothing left to pay 250 with";

  scene.button->BuyNextLevel();  // not affordable: nothing happens
  EXPECT_EQ(scene.upgrades->extraction.Level(), 1);
  EXPECT_EQ(scene.level->written.size(), 3u);
}

TEST(IncrementalParamButton, OnlyTheGearShowsAFillAndOnlyWhileItsProgressIsNotZero) {
  ButtonScene plain("income-guid");
  EXPECT_FALSE(plain.fill->gameObject().activeSelf()) << "a plain parameter never shows its fill";

  // Gear 0 is open; gear 1 opens at level 2: level 0 is at 0, level 1 half way.
  const Json gear = {{"gear", {{"numberOfPreUnlockedGears", 1}, {"gearUnlockLevels", {2}}}}};
  // Progress is the level measured against the unlock level 2: 0 of 2 hides the fill, 1 of 2 gives
  // 0.5, and level 2 is the end.
  ButtonScene start("gear-guid", gear, 0, 0);
  EXPECT_FALSE(start.fill->gameObject().activeSelf());
  ButtonScene half("gear-guid", gear, 0, 1);
  EXPECT_TRUE(half.fill->gameObject().activeSelf());
  half.Seconds(0.6f);
  EXPECT_FLOAT_EQ(half.fill->fillAmount, 0.5f);
  ButtonScene last("gear-guid", gear, 0, 2);
  EXPECT_FALSE(last.fill->gameObject().activeSelf()) << "the last level has no progress";
}

TEST(IncrementalParamButton, ThePriceSaysWhatIsMissingWhenThePlayerCannotPay) {
  struct Case {
    int price, money;
    const char* text;
  };
  // Equal money counts as enough, so 120 against 120 shows the plain price, while 80 leaves 120 -
  // 80 = 40 missing. A price of zero is payable with no money.
  for (const Case& c : {Case{120, 120, "$ 120"}, Case{120, 500, "$ 120"}, Case{120, 80, "Need $40"},
                        Case{120, 0, "Need $120"}, Case{0, 0, "$ 0"}})
    EXPECT_EQ(game::IncrementalParamButton::CostText(c.price, c.money), c.text)
        << c.price << " with " << c.money;
}

TEST(IncrementalParamButton, ATapOnAnUnaffordableButtonShakesItAndComesBackToItsPlace) {
  ButtonScene scene("extraction-guid", Json::object(), 40);
  EXPECT_THAT(scene.cost->written, ElementsAre("Need $60"));
  const glm::vec3 rest = scene.button->transform().localPosition();
  // The refusal event is raised directly, in place of a tap. After 6 frames the button must be
  // more than 1 unit from rest, and after 30 within 0.01 of it.
  scene.pressable->OnRefused.Invoke();
  scene.Seconds(0.1f);
  EXPECT_GT(glm::distance(scene.button->transform().localPosition(), rest), 1.0f) << "the button moves";
  scene.Seconds(0.4f);
  EXPECT_LT(glm::distance(scene.button->transform().localPosition(), rest), 0.01f) << "and settles back";
  EXPECT_EQ(scene.upgrades->extraction.Level(), 0) << "nothing bought";
}

TEST(IncrementalParamButton, AValueLabelSwitchedOffIsLeftAlone) {
  ButtonScene scene("extraction-guid", Json::object(), 100);
  scene.value->gameObject().SetActive(false);
  // Drops the texts written during set-up, so whatever the purchase writes would stand out. The
  // 100 money covers the first price, so the purchase does go through.
  scene.value->written.clear();
  scene.button->BuyNextLevel();
  EXPECT_TRUE(scene.value->written.empty());
}

}  // namespace
