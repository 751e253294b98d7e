// The car: one frame of the speed model in each stage, the launch and shift
// judgements with their events, nitrous, the backlash, the freeze at time
// scale 0, and a whole drive with injected touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "car_scene.h"
#include "engine/data/content.h"
#include "engine/input/touch_input.h"
#include "game/game_types.h"
#include "tests/game/core/flow_scene.h"

namespace {

using game::RaceStage;
using game::Zone;
using vehicle_test::CarScene;

// Drives the car in a small built scene and checks the speed model frame by frame, then the
// judgements of launch, shift and nitrous. Many tests write _speed directly, in m/s through mps(),
// to put the needle at a chosen place, and then run a frame or call the method under test. What
// the car decided is read from its own OnGearChanged, which carries gear and zone, and from the
// scene's shared actions. The last tests leave the scene aside and check a car that has no gears.
const char* ZoneName(Zone zone) {
  return zone == Zone::Right ? "Right" : zone == Zone::Wrong ? "Wrong" : "Neutral";
}

TEST(VehicleController, OneRaceFrameAddsTheCurvesAccelerationTimesTheGearMultiplierLessFriction) {
  // 20 mph/s on the curve x 1.5 = 30 mph/s = 13.4112 m/s^2; friction 2 mph/s = 0.89408 m/s^2; 0.02 s.
  CarScene scene(engine::Json{{"friction", 2}});
  scene.RunUntilCar();
  scene.car->_speed = scene.mps(20.0f);
  const float before = scene.car->_speed;
  scene.Frame(0.02);
  // (13.4112 - 0.89408) x 0.02 = 0.25034 m/s.
  EXPECT_NEAR(scene.car->_speed - before, 0.25034f, 2e-5f);
}

TEST(VehicleController, OneCountdownFrameRevsOnATapAndLosesWithoutOne) {
  struct Case {
    bool tap;
    float expected;  // m/s in one 1/60 s frame
  };
  // Without a tap the car loses launchDeceleration and friction together: 12 mph/s, or 12 x
  // 0.44704 / 60 = 0.08941 m/s. The tapped frame nets 118 mph/s, which is 0.87918 m/s, with the
  // friction of 2 already taken off.
  for (const Case c : {Case{true, 0.87918f}, Case{false, -0.08941f}}) {
    CarScene scene(
        engine::Json{{"friction", 2}, {"launchAccelerationFactor", 3}, {"launchDeceleration", 10}});
    scene.StartGame();
    scene.Frame(1.0 / 60.0);
    // The speed is written only once the countdown is running, because the launch rules apply in
    // that stage.
    ASSERT_EQ(scene.manager->ActiveStage(), RaceStage::Launch);
    scene.car->_speed = scene.mps(30.0f);
    const float before = scene.car->_speed;
    if (c.tap) scene.car->LaunchFingerTap();
    scene.Frame(1.0 / 60.0);
    EXPECT_NEAR(scene.car->_speed - before, c.expected, 2e-5f) << (c.tap ? "after a tap" : "without a tap");
  }
}

TEST(VehicleController, GreenLaunchGivesTheGreenEffectAndRaisesTheEventsInOrder) {
  CarScene scene;
  std::vector<std::string> heard;
  scene.car->OnGearChanged.Add(
      [&](int gear, Zone zone) { heard.push_back("gear " + std::to_string(gear) + " " + ZoneName(zone)); });
  scene.actions->OnGearChanged.Add([&] { heard.push_back("simple"); });
  scene.actions->OnGearChangeSuccess.Add([&] { heard.push_back("success"); });
  scene.actions->OnGearChangeFailed.Add([&] { heard.push_back("failed"); });
  scene.StartGame();
  scene.Frame(1.0 / 60.0);
  scene.car->_speed = scene.mps(70.0f);  // n = 0.7 of the launch gear: green
  scene.car->launchDeceleration = 0.0f;
  scene.manager->StartCar();
  // The car's own event comes first, then the plain shared action, then the one for the zone.
  // Listeners that react to the zone can count on the gear event having been raised already.
  EXPECT_EQ(heard, (std::vector<std::string>{"gear 0 Right", "simple", "success"}));
  EXPECT_NEAR(scene.car->GetSpeedMPH(), 10.0f, 1e-3f) << "the launch gear's GreenEffect becomes the speed";
}

TEST(VehicleController, ShiftIsJudgedInTheGearBeingLeftAndGivesThatZonesEffect) {
  struct Case {
    float n;  // of gear 0's range 0..60 mph
    Zone zone;
    float speedAfter;  // mph: the speed plus the effect, clamped to gear 1's top
  };
  // The speeds before the shift are 42, 30 and 18 mph, so the effects are +10 for green, -5 for
  // red and none for neutral. None of the results reaches gear 1's top of 80, so the clamp does
  // not hide a wrong effect.
  for (const Case c :
       {Case{0.7f, Zone::Right, 52.0f}, Case{0.5f, Zone::Wrong, 25.0f}, Case{0.3f, Zone::Neutral, 18.0f}}) {
    CarScene scene;
    scene.RunUntilCar();
    std::vector<Zone> zones;
    scene.car->OnGearChanged.Add([&](int, Zone zone) { zones.push_back(zone); });
    scene.car->_speed = scene.mps(60.0f * c.n);
    scene.car->IncreaseGear();
    EXPECT_EQ(scene.car->currentGear, 1);
    EXPECT_EQ(zones, (std::vector<Zone>{c.zone})) << "n = " << c.n;
    EXPECT_NEAR(scene.car->GetSpeedMPH(), c.speedAfter, 1e-3f) << "n = " << c.n;
  }
}

TEST(VehicleController, TooSlowForTheNewGearFallsBackAfterTheDelayWithANeutralEventAndNoZoneEvent) {
  CarScene scene(engine::Json{{"gearDownDelay", 1.0}});
  scene.RunUntilCar();
  scene.car->_speed = scene.mps(20.0f);                                // below gear 1's 30 mph floor
  scene.car->gears()[1].Acceleration = engine::Curve::Constant(0.0f);  // and it stays there
  scene.car->IncreaseGear();
  std::vector<std::string> heard;
  // Listening starts after the shift up, so the list holds nothing but what the fall back to gear
  // 0 raises.
  scene.car->OnGearChanged.Add(
      [&](int gear, Zone zone) { heard.push_back(std::to_string(gear) + " " + ZoneName(zone)); });
  // Success, failure and neutral share one entry text, so any of them firing would show up in the
  // final comparison.
  for (auto* action : {&scene.actions->OnGearChangeSuccess, &scene.actions->OnGearChangeFailed,
                       &scene.actions->OnGearChangeNeutral})
    action->Add([&] { heard.push_back("zone event"); });
  // 50 frames of 0.02 s make up the 1 s delay, and the gear is still held at that point; the drop
  // has to come within the five frames after it.
  for (int i = 0; i < 50; ++i) scene.Frame(0.02);
  EXPECT_TRUE(heard.empty()) << "the delay holds the gear";
  for (int i = 0; i < 5; ++i) scene.Frame(0.02);
  EXPECT_EQ(heard, (std::vector<std::string>{"0 Neutral"}));
}

TEST(VehicleController, NitrousFiresInTheTopGearInsideItsWindowOnceRecovered) {
  CarScene scene;
  scene.RunUntilCar();         // more than 3 s have passed: the first recovery is complete
  scene.car->currentGear = 2;  // the top gear: 50..100 mph (the bought top speed)
  // 50 + 0.85 x 50 = 92.5 mph, which is 0.85 of the top gear's range and inside its green zone.
  scene.car->_speed = scene.mps(50.0f + 0.85f * 50.0f);
  int nos = 0, gearEvents = 0;
  scene.actions->OnNosStart.Add([&] { ++nos; });
  scene.actions->OnGearChanged.Add([&] { ++gearEvents; });
  ASSERT_TRUE(scene.car->CanActivateNos());
  EXPECT_EQ(scene.car->GetCurrentZone(), Zone::Right);
  scene.car->GearFingerChecker();
  EXPECT_EQ(nos, 1);
  EXPECT_TRUE(scene.car->IsNosActive());
  scene.car->GearFingerChecker();
  EXPECT_EQ(nos, 1) << "a touch during the burn does nothing";
  for (int i = 0; i < 160; ++i) scene.Frame(0.02);  // 3.2 s: the burn is over, the recovery is not
  // The speed has moved during those frames; putting it back into the window leaves the unfinished
  // recovery as the reason for the refusal.
  scene.car->_speed = scene.mps(50.0f + 0.85f * 50.0f);
  scene.car->GearFingerChecker();
  EXPECT_EQ(nos, 1);
  EXPECT_EQ(gearEvents, 0) << "no gear event in the top gear";
}

TEST(VehicleController, BacklashAtItsDefaultBoundsWipesTheWholeSpeed) {
  CarScene scene(engine::Json{{"backlashThreshold", 0.0}});
  scene.RunUntilCar();
  scene.car->_speed = scene.mps(30.0f);
  // A single frame is enough: with the threshold at 0, the 30 mph go to exactly 0 and not merely
  // lower.
  scene.Frame(0.02);
  EXPECT_EQ(scene.car->_speed, 0.0f);
}

TEST(VehicleController, AtTimeScaleZeroTheCarStandsButATouchIsStillJudged) {
  CarScene scene;
  scene.RunUntilCar();
  scene.car->_speed = scene.mps(42.0f);  // n = 0.7 of gear 0: green
  scene.world.time.SetTimeScale(0.0f);
  const float z = scene.car->transform().position().z;
  const float speed = scene.car->_speed;
  // The frames still run with a real step of 1/60 s, but scaled time stands still, so the speed
  // must stay equal to the bit.
  for (int i = 0; i < 30; ++i) scene.Frame(1.0 / 60.0);
  EXPECT_EQ(scene.car->_speed, speed);
  EXPECT_FLOAT_EQ(scene.car->transform().position().z, z);
  std::vector<Zone> zones;
  scene.car->OnGearChanged.Add([&](int, Zone zone) { zones.push_back(zone); });
  // The touch goes in through the input service and not by a call on the car, so this also shows
  // that input is handled while game time is stopped.
  engine::TouchInputOf(scene.world).PressDown(0, {100, 100});
  scene.Frame(1.0 / 60.0);
  EXPECT_EQ(zones, (std::vector<Zone>{Zone::Right}));
}

TEST(VehicleController, AWholeDriveWithInjectedTouchesLaunchesShiftsAndBurnsNitrous) {
  CarScene scene(engine::Json{{"launchAccelerationFactor", 3}, {"launchDeceleration", 10}});
  engine::TouchInput& touch = engine::TouchInputOf(scene.world);
  std::vector<Zone> shifts;
  int nos = 0;
  scene.car->OnGearChanged.Add([&](int, Zone zone) { shifts.push_back(zone); });
  scene.actions->OnNosStart.Add([&] { ++nos; });
  scene.StartGame();
  const float startZ = scene.car->transform().position().z;
  bool down = false;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    // Tap whenever the car's own advice says so, like a perfect player.
    const bool stage =
        scene.manager->ActiveStage() == RaceStage::Launch || scene.manager->ActiveStage() == RaceStage::Car;
    // The finger goes down in one frame and is lifted in the next, so each tap is a new press and
    // two presses are at least two frames apart.
    if (down) {
      touch.Release(0, {10, 10});
      down = false;
    } else if (stage && (scene.car->ShouldTapForSuccess(0.02f) || scene.car->CanActivateNos())) {
      touch.PressDown(0, {10, 10});
      down = true;
    }
    scene.Frame(1.0 / 60.0);
  }
  // The count is asserted first because the lines below index the first three entries: the launch
  // and the shifts into gears 1 and 2.
  ASSERT_GE(shifts.size(), 3u);
  EXPECT_EQ(shifts[0], Zone::Right) << "the launch";
  EXPECT_EQ(shifts[1], Zone::Right);
  EXPECT_EQ(shifts[2], Zone::Right);
  EXPECT_EQ(scene.car->currentGear, 2);
  EXPECT_GE(nos, 1);
  EXPECT_GT(scene.car->transform().position().z - startZ, 100.0f) << "the car drove down the strip";
}

}  // namespace

namespace {

// A car whose content has no gear box, or an empty one, is a content error at load, never a crash later.
TEST(VehicleController, ACarWithoutGearsIsAContentErrorNamingTheObjectAndField) {
  // The scene files name components by type, so the types have to be registered before the content
  // is loaded.
  game::RegisterGameTypes();
  flow_test::TempContent dirs;
  dirs.Write("nobox.scene.json",
             R"({"objects": [{"name": "Car", "components": [{"type": "VehicleController"}]}]})");
  dirs.Write("nogears.scene.json", R"({"objects": [{"name": "Car", "components": [
               {"type": "GearBox", "gears": []}, {"type": "VehicleController"}]}]})");
  const struct {
    const char* file;
    const char* expected;
  } cases[] = {
      {"nobox.scene.json",
       "nobox.scene.json: Car: VehicleController: the car needs a GearBox on the same object"},
      {"nogears.scene.json", "nogears.scene.json: Car: GearBox.gears: a gear box needs at least one gear"},
  };
  for (const auto& c : cases) {
    // Each case gets its own world and content service, so nothing from one failed load can reach
    // the next.
    engine::World world;
    world.SetService(std::make_unique<engine::Content>(world, dirs.root));
    std::string error;
    try {
      engine::ContentOf(world).LoadScene(c.file);
    } catch (const engine::ContentError& e) {
      error = e.what();
    }
    // If the load does not throw, the string stays empty and the search fails, so a missing error
    // is caught as well as a wrong one.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(VehicleController, ACarBuiltInCodeWithoutAGearBoxAnswersWithANeutralGear) {
  engine::World world;
  world.log.SetEcho(false);
  auto& car = world.CreateGameObject("Car").AddComponent<game::VehicleController>();
  world.Frame(1.0 / 60.0);
  car.currentGear = 3;  // out of range of no gears at all
  // The result is dropped on purpose: what counts is that asking for the active gear gives a
  // usable one. The speed change and the frames below then take the speed model over the same
  // path.
  car.GetActiveGear().CalculateNormalizedSpeed(50.0f);
  car.ChangeSpeed(500.0f);
  for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60.0);
  // A car built in code reports the missing gear box in the log, where loading the same car from
  // content throws.
  EXPECT_TRUE(world.log.Contains("the car needs a GearBox"));
}

}  // namespace
