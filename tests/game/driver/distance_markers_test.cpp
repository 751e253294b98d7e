// The distance markers on a strip of 100 m levels with the shipped flag and
// sign templates: the level distances and their flags, the best-throw sign,
// the live counter, and the formats the player reads.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/data/content.h"
#include "engine/engine_types.h"
#include "engine/render/render_types.h"
#include "engine/render/world_text.h"
#include "engine/storage/world_prefs.h"
#include "game/core/prefs_x.h"
#include "game/driver/check_point_flag_creator.h"
#include "game/driver/distance_counter.h"
#include "game/driver/distance_labels.h"
#include "game/driver/driver_controller.h"
#include "game/driver/driver_types.h"
#include "game/driver/drop_sign_controller.h"
#include "game/ui/ui_types.h"
#include "tests/game/core/level_scene_fixture.h"

namespace {

using level_test::Json;
using level_test::LevelScene;
using level_test::SceneOptions;

constexpr float kFeetPerMetre = 1.0f / 0.3048f;

// Shipped templates by absolute path, so a scene in a temporary folder can use them.
std::string Shipped(const char* file) {
  return (engine::DefaultContentRoot() / file).string();
}

// Levels of 100 m, each with the shipped flag on its root; carStartOffset 10 (the default).
SceneOptions Strip(SceneOptions options = {}) {
  engine::RegisterEngineTypes();
  engine::RegisterRenderTypes();
  game::RegisterUiTypes();
  game::RegisterDriverTypes();
  options.levelRootComponents =
      Json::array({{{"type", "CheckPointFlagCreator"},
                    {"checkPointFlagTemplate", Shipped("prefabs/checkpoint_flag.prefab.json")}}});
  return options;
}

game::CheckPointFlagCreator& FlagsOf(game::LevelController* level) {
  if (!level) throw std::runtime_error("no such level");  // fails the test instead of crashing it
  return *level->GetComponent<game::CheckPointFlagCreator>();
}

std::string LabelOf(const engine::Component& holder) {
  const auto* text = holder.gameObject().GetComponentInChildren<engine::WorldText>(true);
  return text ? text->text() : "<no label>";
}

float DegreesBetween(const glm::quat& a, const glm::quat& b) {
  return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

const glm::quat kOpen = engine::QuatFromEulerDegrees({0.0f, -90.0f, 0.0f});

// Loaded and racing, with the first level's distances fixed (its Start runs the frame after it appears).
void Race(LevelScene& scene) {
  scene.LoadAndRace();
  scene.Frames(1);
}

TEST(CheckPointFlagCreator, WalkthroughOfTheFirstPlayAlongTheStrip) {
  // The first level: from the first start line (10 m) to 10 m + its length; its flag stands open at the
  // car's start line and reads 0.
  LevelScene scene(Strip());
  Race(scene);
  game::CheckPointFlagCreator& first = FlagsOf(scene.manager().ActiveLevelController.get());
  EXPECT_FLOAT_EQ(first.LevelStartDistance(), 10.0f);
  EXPECT_FLOAT_EQ(first.LevelEndDistance(), 110.0f);
  EXPECT_FLOAT_EQ(scene.manager().ActiveLevelController->LevelEndDistance(), 110.0f)
      << "the level answers from it";
  EXPECT_EQ(LabelOf(first), "0 ft");
  ASSERT_TRUE(first.spawnedFlag);
  EXPECT_FLOAT_EQ(first.spawnedFlag->transform().position().z, 0.0f) << "on the start line";
  EXPECT_TRUE(first._flagOpened);
  EXPECT_LT(DegreesBetween(first.spawnedFlag->transform().rotation(), kOpen), 0.1f);
  EXPECT_EQ(game::PrefsX::GetVector2(engine::PrefsOf(scene.world), "level_distance0"),
            glm::vec2(10.0f, 110.0f));

  // The next level follows on: it starts where the first one ends, and its closed flag reads the length in
  // feet.
  scene.SetCarZ(81.0f);
  scene.Frames(3);
  game::CheckPointFlagCreator& second = FlagsOf(scene.manager().NextLevelController.get());
  EXPECT_FLOAT_EQ(second.LevelStartDistance(), 110.0f);
  EXPECT_FLOAT_EQ(second.LevelEndDistance(), 210.0f);
  EXPECT_EQ(LabelOf(second), "328 ft") << "100 m = 328.08 ft";
  EXPECT_FALSE(second._flagOpened);
  EXPECT_GT(DegreesBetween(second.spawnedFlag->transform().rotation(), kOpen), 80.0f);
  EXPECT_EQ(game::PrefsX::GetVector2(engine::PrefsOf(scene.world), "level_distance1"),
            glm::vec2(110.0f, 210.0f));

  // Entering it changes the level, and its flag turns open within 0.2 s.
  scene.SetCarZ(90.0f);
  scene.Frames(15);
  EXPECT_TRUE(second._flagOpened);
  EXPECT_LT(DegreesBetween(second.spawnedFlag->transform().rotation(), kOpen), 0.1f);
  EXPECT_EQ(scene.world.log.ErrorCount(), 0);
}

TEST(CheckPointFlagCreator, ALevelReadsItsStoredDistancesBackUnlessTheyAreZero) {
  struct Case {
    glm::vec2 stored;
    glm::vec2 expected;
    const char* label;
  };
  const Case cases[] = {
      {{0.0f, 0.0f}, {10.0f, 110.0f}, "0 ft"},          // as good as nothing stored: computed afresh
      {{500.0f, 640.0f}, {500.0f, 640.0f}, "1608 ft"},  // 490 m = 1607.61 ft
      {{0.0f, 30.0f}, {0.0f, 30.0f}, "-33 ft"},         // only both zero counts as absent
  };
  for (const Case& c : cases) {
    LevelScene scene(Strip());
    game::PrefsX::SetVector2(engine::PrefsOf(scene.world), "level_distance0", c.stored);
    Race(scene);
    const game::CheckPointFlagCreator& flags = FlagsOf(scene.manager().ActiveLevelController.get());
    EXPECT_EQ(glm::vec2(flags.LevelStartDistance(), flags.LevelEndDistance()), c.expected) << c.label;
    EXPECT_EQ(LabelOf(flags), c.label);
    EXPECT_EQ(game::PrefsX::GetVector2(engine::PrefsOf(scene.world), "level_distance0"), c.expected)
        << c.label;
  }
}

TEST(CheckPointFlagCreator, ALevelChainedWithNoActiveLevelGetsNoDistancesAndKeepsItsLabel) {
  LevelScene scene(Strip());
  Race(scene);
  game::LevelManager& manager = scene.manager();
  manager.ActiveLevelController.Reset();
  game::LevelController* orphan = manager.LoadLevel(manager.GetDataOfIndex(3), {0.0f, 0.0f, 500.0f}, 3);
  scene.Frames(2);
  const game::CheckPointFlagCreator& flags = FlagsOf(orphan);
  EXPECT_EQ(flags.LevelStartDistance(), 0.0f);
  EXPECT_EQ(flags.LevelEndDistance(), 0.0f);
  EXPECT_EQ(LabelOf(flags), "") << "the template's text";
  EXPECT_FALSE(engine::PrefsOf(scene.world).HasKey("level_distance3"))
      << "nothing stored, so a later spawn computes";
}

// --- The best-throw sign and the live counter --------------------------------------------

// Counts the calls it gets through a scene event.
class CallCounter final : public engine::Component {
 public:
  int calls = 0;
  void Count() { ++calls; }
  void Reflect(engine::Reflector& r) override { r.Method("Count", &CallCounter::Count); }
};

// The strip with the shipped sign, a counter and a driver whose distance the test sets by moving it.
struct ThrowScene {
  LevelScene scene;
  game::DropSignController* sign = nullptr;
  game::DistanceCounter* counter = nullptr;
  CallCounter* falls = nullptr;  // onFall's listener

  // `storedDistances`: "level_distance" vectors in the save before the scene loads.
  explicit ThrowScene(SceneOptions options = {},
                      const std::vector<std::pair<std::string, glm::vec2>>& storedDistances = {})
      : scene(Strip(std::move(options))) {
    engine::World& world = scene.world;
    for (const auto& [key, distances] : storedDistances)
      game::PrefsX::SetVector2(engine::PrefsOf(world), key, distances);
    scene.Load();
    engine::GameObject* root = engine::ContentOf(world).Instantiate(
        engine::ContentOf(world).Prefab(Shipped("prefabs/drop_sign.prefab.json")));
    root->transform().SetPosition({-4.5f, 0.0f, 0.0f});
    sign = root->GetComponent<game::DropSignController>();
    falls = &root->AddComponent<CallCounter>();
    sign->onFall.AddCall(*falls, "Count");
    engine::GameObject& hud = world.CreateGameObject("Counter");
    hud.AddComponent<engine::WorldText>();
    counter = &hud.AddComponent<game::DistanceCounter>();
    scene.Frames(2);  // the first level appears
    world.CreateGameObject("Driver").AddComponent<game::DriverController>();
    scene.Frames(4);  // the driver's start line, the sign's own first placing and a counter update after them
    scene.stage().StartCar();
  }

  game::DriverController& driver() { return *game::DriverController::ActiveDriver(scene.world); }
  // The driver comes to rest `metres` past the start line and the game is lost.
  void ThrowTo(float metres) {
    driver().transform().SetPosition({0.0f, 0.0f, metres});
    scene.Frames(3);
    scene.session().LostGame();
  }
  // The end screen's restart: the level is spawned afresh and the next run starts.
  void NextRun() {
    scene.session().ReloadLevel();
    scene.Frames(4);
  }
  float stored() { return engine::PrefsOf(scene.world).GetFloat("drop_sign_distance", -1.0f); }
  bool shown() const { return sign->model->enabled() && sign->distanceField->gameObject().activeSelf(); }
};

TEST(DropSignController, WalkthroughOfTheFirstBestThrowAndTheNextStart) {
  // No throw yet: the sign is hidden.
  ThrowScene t;
  EXPECT_FALSE(t.shown());
  EXPECT_FLOAT_EQ(t.sign->normalAltitude, 0.0f);

  // 120.5 m past the start line is 130.5 m along the strip: a new best, shown as 395 ft (395.34).
  t.ThrowTo(120.5f);
  EXPECT_FLOAT_EQ(t.stored(), 130.5f);
  EXPECT_TRUE(t.shown());
  EXPECT_EQ(LabelOf(*t.sign), "395 ft");
  EXPECT_FLOAT_EQ(t.sign->transform().position().z, 120.5f) << "where the driver lies";
  EXPECT_FLOAT_EQ(t.sign->transform().position().y, 12.0f) << "dropping from the template's altitude";

  // It lands after the drop of 1.5 s, and only then says so.
  t.scene.Frames(60);
  EXPECT_GT(t.sign->transform().position().y, 0.0f);
  EXPECT_EQ(t.falls->calls, 0);
  t.scene.Frames(40);
  EXPECT_FLOAT_EQ(t.sign->transform().position().y, 0.0f);
  EXPECT_EQ(t.sign->transform().position().x, -4.5f);
  EXPECT_EQ(t.falls->calls, 1);

  // The next run starts at the stored best, still reading 395.
  t.sign->transform().SetPosition({-4.5f, 0.0f, 0.0f});
  t.NextRun();
  EXPECT_TRUE(t.shown());
  EXPECT_EQ(LabelOf(*t.sign), "395 ft");
  EXPECT_FLOAT_EQ(t.sign->transform().position().z, 120.5f) << "130.5 m less the level's start of 10 m";
  EXPECT_EQ(t.scene.world.log.ErrorCount(), 0);
}

TEST(DropSignController, OnlyARunBeyondTheStoredBestIsANewBest) {
  struct Case {
    float best;      // stored before the run, cumulative metres; negative: none
    float throwTo;   // metres past the start line
    float expected;  // stored after the run
    bool dropped;    // the sign fell to the new spot
  };
  const Case cases[] = {
      {-1.0f, 0.0f, 10.0f, true},       // the first throw ever, however short
      {130.5f, 120.5f, 130.5f, false},  // a tie
      {130.5f, 100.0f, 130.5f, false},  // short of the best
      {130.5f, 121.0f, 131.0f, true},   // beyond it
  };
  for (const Case& c : cases) {
    ThrowScene t;
    engine::PrefsOf(t.scene.world).SetFloat("drop_sign_distance", c.best);
    t.sign->OnGameStarted();
    const float zBefore = t.sign->transform().position().z;
    t.ThrowTo(c.throwTo);
    EXPECT_FLOAT_EQ(t.stored(), c.expected) << "best " << c.best << ", throw " << c.throwTo;
    EXPECT_EQ(t.sign->transform().position().y > 1.0f, c.dropped)
        << "best " << c.best << ", throw " << c.throwTo;
    if (!c.dropped) {
      EXPECT_EQ(t.sign->transform().position().z, zBefore) << "the sign stays where it stood";
    }
  }
}

TEST(DistanceCounter, ReadsTheDistanceFromTheFirstStartLineInFeet) {
  // At the first level's start line the run has gone nowhere.
  ThrowScene t;
  EXPECT_EQ(LabelOf(*t.counter), "0.00");
  t.driver().transform().SetPosition({0.0f, 0.0f, 30.48f});
  t.scene.Frames(3);
  EXPECT_EQ(LabelOf(*t.counter), "100.00");

  // At a later level's start line it reads that level's start distance: 100 m = 328.08 ft.
  SceneOptions later;
  later.savedLevel = 1;
  ThrowScene second(later, {{"level_distance1", {110.0f, 210.0f}}});
  EXPECT_EQ(LabelOf(*second.counter), "328.08");
  EXPECT_EQ(second.scene.world.log.ErrorCount(), 0);
}

TEST(DistanceCounter, WithoutAnActiveDriverTheLabelKeepsItsLastText) {
  ThrowScene t;
  t.driver().transform().SetPosition({0.0f, 0.0f, 3.048f});
  t.scene.Frames(3);
  ASSERT_EQ(LabelOf(*t.counter), "10.00");
  t.scene.world.Destroy(t.driver().gameObject());
  t.scene.Frames(2);
  ASSERT_EQ(game::DriverController::ActiveDriver(t.scene.world), nullptr);
  EXPECT_EQ(LabelOf(*t.counter), "10.00");
}

TEST(DistanceCounter, AStandingCarsLabelFollowsAChangedFormatOrPrefixAtOnce) {
  ThrowScene t;
  t.driver().transform().SetPosition({0.0f, 0.0f, 3.048f});
  t.scene.Frames(3);
  ASSERT_EQ(LabelOf(*t.counter), "10.00");
  t.counter->counterFormat = "000";
  t.scene.Frames(1);
  EXPECT_EQ(LabelOf(*t.counter), "010") << "the same distance in another format";
  t.counter->prefix = "d=";
  t.scene.Frames(1);
  EXPECT_EQ(LabelOf(*t.counter), "d=010");
  t.driver().transform().SetPosition({0.0f, 0.0f, 6.096f});
  t.scene.Frames(3);
  EXPECT_EQ(LabelOf(*t.counter), "d=020");
}

// --- Formats ------------------------------------------------------------------------------

TEST(DistanceLabels, IntegerLabelsTakeHalvesToTheEvenNeighbour) {
  engine::World world;
  world.log.SetEcho(false);
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0"},      {0.49f, "0"},  {0.5f, "0"},  {1.5f, "2"},      {2.5f, "2"},
      {3.5f, "4"},      {-2.5f, "-2"}, {-0.4f, "0"}, {395.34f, "395"}, {120.5f * kFeetPerMetre, "395"},
      {328.08f, "328"}, {1e20f, "0"},  {NAN, "0"},
  };
  for (const auto& [feet, expected] : cases) EXPECT_EQ(game::IntegerLabel(world, feet), expected) << feet;
  EXPECT_EQ(world.log.ErrorCount(), 2) << "the two values that cannot be shown";
}

TEST(DistanceLabels, TheCounterFormatIsZerosAndRoundsToTheNearest) {
  const game::CounterFormat standard = *game::ParseCounterFormat("0.00");
  const std::pair<float, const char*> cases[] = {
      {0.0f, "0.00"},   {-0.001f, "0.00"}, {328.08398f, "328.08"},  {0.125f, "0.12"},
      {0.375f, "0.38"}, {1.999f, "2.00"},  {-12.345678f, "-12.35"}, {1234567.0f, "1234567.00"},
  };
  for (const auto& [feet, expected] : cases) EXPECT_EQ(game::CounterLabel(feet, standard), expected) << feet;
  EXPECT_EQ(game::CounterLabel(5.25f, *game::ParseCounterFormat("00.0")), "05.2");
  EXPECT_EQ(game::CounterLabel(-5.0f, *game::ParseCounterFormat("000")), "-005");
}

TEST(DistanceLabels, OnlyFormatsOfZerosAreAccepted) {
  const std::pair<const char*, std::optional<std::pair<int, int>>> cases[] = {
      {"0.00", std::pair{1, 2}}, {"0", std::pair{1, 0}}, {"000.0", std::pair{3, 1}},
      {"", std::nullopt},        {".00", std::nullopt},  {"0.", std::nullopt},
      {"#.##", std::nullopt},    {"0.0a", std::nullopt}, {"0000000000", std::nullopt},
  };
  for (const auto& [format, expected] : cases) {
    const std::optional<game::CounterFormat> parsed = game::ParseCounterFormat(format);
    ASSERT_EQ(parsed.has_value(), expected.has_value()) << format;
    if (parsed) {
      EXPECT_EQ(std::pair(parsed->integerDigits, parsed->decimals), *expected) << format;
    }
  }
}

}  // namespace
