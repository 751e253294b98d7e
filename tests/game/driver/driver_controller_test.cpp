// The driver: riding, the throw, the scripted flight and its numbers, the
// ragdoll's release and rest, the end of the game on real time, the
// distances, the wall-subject contract and the active driver.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "driver_scene.h"
#include "engine/animation/animator.h"

namespace {

using driver_test::DriverScene;
using driver_test::kFrame;
using driver_test::SceneOptions;
using game::RaceStage;

// Drives a thrown driver through fixed-length frames and checks its state between them, so a frame
// count doubles as a duration: 50 frames of 0.02 s are one second. Each test builds its own
// DriverScene, and most then go through StartRace, Crash and a number of frames, in that order,
// because a throw has no effect outside a game. FlyUntilReleased does the crash itself. Both it
// and FramesUntil return -1 when their limit runs out, which is why their results are asserted to
// be positive. Throw speeds and ChangeSpeed are in mph while bone velocities and the minimum speed
// are in m/s, so expected values convert between the two.
constexpr float kMph = 0.44704f;  // m/s per mph

TEST(DriverController, AThrownDriverFliesFallsLimpComesToRestAndEndsTheGame) {
  // The car's spawner has seated a driver made from the template; it rides at the seat.
  DriverScene scene;
  game::DriverController& driver = scene.Driver();
  scene.StartRace();
  // The seat moves only after the race has started, so the start line stays at z = 0 and these 12
  // m count towards the distance checked at the end.
  scene.seat->transform().SetPosition({0.0f, 1.0f, 12.0f});
  scene.Frame();
  EXPECT_FLOAT_EQ(driver.transform().position().z, 12.0f);

  // The crash throws it: a scripted flight along the strip, then every bone goes limp.
  ASSERT_GT(scene.FlyUntilReleased(), 0);
  EXPECT_EQ(scene.manager->ActiveStage(), RaceStage::Driver);
  for (const auto& bone : driver.bones()) EXPECT_FALSE(bone->isKinematic()) << bone->name();

  // At rest the run is over: OnDriverLost once, the stage Finished, and a second later the lost game.
  ASSERT_GT(scene.FramesUntil([&] { return scene.driverLost > 0; }, 1500), 0)
      << "the ragdoll never came to rest";
  EXPECT_EQ(scene.manager->ActiveStage(), RaceStage::Finished);
  EXPECT_EQ(scene.gameLost, 0);
  // The scene has no RemoteParameters here, so the default delay of 1 s applies: 50 frames of 0.02
  // s.
  scene.Frames(50);
  EXPECT_EQ(scene.gameLost, 1);
  EXPECT_EQ(scene.driverLost, 1);

  // The distance counts the car's 12 m, the flight's 78 m and the tumble.
  EXPECT_GT(driver.GetRealDistance(), 12.0f + 78.0f);
  EXPECT_EQ(scene.world.log.ErrorCount(), 0);
}

TEST(DriverController, ASixtyMphThrowFliesAboutFourPointNineSecondsAndSeventyEightMetresAtAnyFrameRate) {
  // 26.82 m/s falling at 10 mph/s = 4.47 m/s^2 to 5 m/s: 4.88 s and 77.7 m in the limit, a step more in
  // frames.
  for (const double dt : {1.0 / 60.0, 0.02, 1.0 / 30.0}) {
    DriverScene scene;
    game::DriverController& driver = scene.Driver();
    scene.StartRace();
    const float startZ = driver.transform().position().z;
    scene.Crash();
    scene.Frame(dt);
    EXPECT_FLOAT_EQ(driver.currentAltitude, 10.0f) << "the first step flies at full height";
    // The leading 1 is the frame already run above for the full-height check; without it the
    // flight would come out one step short.
    const int frames = 1 + scene.FramesUntil([&] { return driver.ragdollActive(); }, 1000, dt);
    EXPECT_NEAR(frames * dt, 4.9, 0.05) << "dt " << dt;
    EXPECT_NEAR(driver.transform().position().z - startZ, 78.0f, 0.5f) << "dt " << dt;
    // Height goes with the square of the speed relative to the throw: at release (5 / 26.82)^2 *
    // 10 m is about 0.35 m, so the driver is let go just above the road.
    EXPECT_NEAR(driver.currentAltitude, 10.0f * std::pow(5.0f / (60.0f * kMph), 2.0f), 0.02f) << "dt " << dt;
  }
}

TEST(DriverController, AThrownDriverNeverMovesSidewaysAndFliesAtItsAltitude) {
  // The seat is off centre on purpose. With x = 0 the sideways checks below would pass even if the
  // flight kept the seat's offset.
  DriverScene scene(SceneOptions{.seat = {0.7f, 1.2f, 0.0f}});
  game::DriverController& driver = scene.Driver();
  scene.StartRace();
  ASSERT_FLOAT_EQ(driver.transform().position().x, 0.7f) << "riding, it sits where the seat is";
  scene.Crash();
  int flightFrames = 0;
  // The cap ends the loop if the ragdoll is never released. The frame that releases it is checked
  // too, since the condition is read before the frame runs.
  while (!driver.ragdollActive() && flightFrames < 1000) {
    scene.Frame();
    ++flightFrames;
    ASSERT_EQ(driver.transform().position().x, 0.0f) << "frame " << flightFrames;
    ASSERT_EQ(driver.Body()->transform().position().x, 0.0f) << "frame " << flightFrames;
    ASSERT_FLOAT_EQ(driver.transform().position().y, driver.currentAltitude) << "frame " << flightFrames;
  }
  // About 4.9 s at 0.02 s a frame is some 245 frames; the bound proves that the loop's checks
  // really ran over a whole flight.
  EXPECT_GT(flightFrames, 200);
}

TEST(DriverController, AThrownDriverLeansIntoItsFlyingPoseAndRidesUpright) {
  DriverScene scene;
  game::DriverController& driver = scene.Driver();
  scene.StartRace();
  scene.Frames(5);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(driver.transform().rotation()).x), 0.0f, 1e-3f)
      << "upright in the seat";
  scene.Crash();
  scene.Frames(6);  // 0.1 s of 0.25
  const float leaning = glm::degrees(glm::eulerAngles(driver.transform().rotation()).x);
  // The bounds lie well inside 0 to 75 degrees, so they show a lean under way without fixing the
  // shape of its curve.
  EXPECT_GT(leaning, 10.0f);
  EXPECT_LT(leaning, 70.0f) << "the lean takes its time";
  // Twenty more frames are 0.4 s, longer than the whole 0.25 s lean, so the final angle must have
  // been reached.
  scene.Frames(20);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(driver.transform().rotation()).x), 75.0f, 0.01f);
}

TEST(DriverController, ItsPosesTurnOnlyTheLooksAndTheLooksSettleOntoTheBonesOfTheRagdoll) {
  DriverScene scene;
  game::DriverController& driver = scene.Driver();
  engine::Transform& arm = *driver.transform().Find("Pelvis/Chest/UpperArmL");
  // Each limb has two transforms: the bone, which belongs to the physics, and its Pose child,
  // which the animator turns. The checks below read both to show that animation stays out of the
  // bone.
  engine::Transform& armPose = *arm.Find("Pose");
  const glm::vec3 armAtRest = arm.localPosition();
  scene.StartRace();
  scene.Frames(3);
  auto* animator = driver.GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->currentState(), "Ride");
  EXPECT_LT(glm::degrees(glm::eulerAngles(armPose.localRotation()).x), -30.0f)
      << "hands forward on the wheel";

  scene.Crash();
  scene.Frames(30);
  EXPECT_EQ(animator->currentState(), "Glide");
  // The total rotation angle is compared here because a single Euler angle is ambiguous for a turn
  // this far past 90 degrees.
  EXPECT_GT(glm::angle(armPose.localRotation()), glm::radians(120.0f)) << "the arm reaches over the head";
  EXPECT_EQ(arm.localPosition(), armAtRest) << "the bone itself never moves with a pose";
  // glm's quaternion constructor takes w first, so this is the identity rotation.
  EXPECT_EQ(arm.localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

  // This crashes a second time in mid-flight. That is harmless only because a repeated throw is
  // ignored, as ASecondThrowIsIgnored checks.
  ASSERT_GT(scene.FlyUntilReleased(), 0);
  scene.Frames(20);
  EXPECT_EQ(animator->currentState(), "Tumble");
  EXPECT_NEAR(glm::angle(armPose.localRotation()), 0.0f, 1e-3f) << "the look lies on its bone again";
}

TEST(DriverController, AWallThatSpeedsTheDriverUpCannotLiftItAboveTheMaximumAltitude) {
  DriverScene scene;
  game::DriverController& driver = scene.Driver();
  scene.StartRace();
  scene.Crash();
  // After 1.2 s at 10 mph/s the speed is down to about 48 mph and the height to about 10 * (48 /
  // 60)^2 = 6.4 m, which leaves room for a rise.
  scene.Frames(60);
  ASSERT_LT(driver.currentAltitude, 10.0f);
  driver.ChangeSpeed(40.0f);  // well above the 60 mph it was thrown with
  ASSERT_GT(driver.GetSpeedMPH(), 60.0f);
  // The boost gives about 88 mph, and 60 frames take off only 12, so the speed stays above the 60
  // mph reference and the height must sit at the cap in every frame.
  for (int i = 0; i < 60; ++i) {
    scene.Frame();
    ASSERT_FLOAT_EQ(driver.currentAltitude, 10.0f) << "frame " << i;
  }
}

TEST(DriverController, AThrowBelowTheMinimumSpeedEndsTheFlightInItsFirstStep) {
  struct Case {
    float extractionMph;
    float minimumSpeed;  // m/s
    bool released;       // after one flight step
    float altitude;      // m, of that step
  };
  // A throw slower than the minimum is measured against the minimum, not against itself: 5 mph is
  // 2.24 m/s, and 10 * (2.24 / 5)^2 is about 2 m. In the second case a speed of 0 is not below a
  // minimum of 0, so nothing is released, and the height would be 0 / 0 without a guard.
  for (const Case c : {Case{5.0f, 5.0f, true, 10.0f * std::pow(5.0f * kMph / 5.0f, 2.0f)},
                       // No reference speed at all: no height rather than one that is not a number.
                       Case{0.0f, 0.0f, false, 0.0f}}) {
    DriverScene scene(SceneOptions{.extractionMph = c.extractionMph});
    game::DriverController& driver = scene.Driver();
    driver._minimumAcceptableSpeed = c.minimumSpeed;
    scene.StartRace();
    scene.Crash();
    scene.Frame();
    EXPECT_EQ(driver.ragdollActive(), c.released) << c.extractionMph << " mph";
    EXPECT_NEAR(driver.currentAltitude, c.altitude, 1e-4f) << c.extractionMph << " mph";
    EXPECT_TRUE(std::isfinite(driver.transform().position().y));
  }
}

TEST(DriverController, TheReleaseSendsEveryBoneDynamicAlongTheStripAtTheMinimumSpeed) {
  DriverScene scene;
  game::DriverController& driver = scene.Driver();
  scene.StartRace();
  ASSERT_GT(scene.FlyUntilReleased(), 0);
  EXPECT_EQ(driver.GetSpeedMPH(), 0.0f);
  // Guards the loop below, which would pass without checking anything if the bone list were empty.
  ASSERT_GE(driver.bones().size(), 10u);
  for (const auto& bone : driver.bones()) {
    EXPECT_FALSE(bone->isKinematic()) << bone->name();
    // Exact equality holds only because the velocities are read in the frame of the release,
    // before gravity or contacts change them.
    EXPECT_EQ(bone->velocity(), glm::vec3(0.0f, 0.0f, 5.0f)) << bone->name();
  }
}

TEST(DriverController, LostGameFollowsTheRestAfterTheDelayInRealTimeEvenWhenTimeIsFrozen) {
  struct Case {
    std::optional<float> gameLostDelay;  // empty: the code default, 1 s
    int frames;                          // of 0.02 real seconds
  };
  for (const Case c : {Case{std::nullopt, 50}, Case{2.5f, 125}}) {
    DriverScene scene(SceneOptions{.gameLostDelay = c.gameLostDelay});
    game::DriverController& driver = scene.Driver();
    // With the time scale at 0 a delay counted in game time would never run out, so the lost game
    // below can only come from real time.
    scene.actions->OnDriverLost.Add([&] { scene.world.time.SetTimeScale(0.0f); });  // the tutorial's freeze
    scene.StartRace();
    ASSERT_GT(scene.FlyUntilReleased(), 0);
    ASSERT_GT(scene.FramesUntil([&] { return scene.driverLost > 0; }, 1500), 0);
    const glm::vec3 frozenAt = driver.Body()->transform().position();

    const int waited = scene.FramesUntil([&] { return scene.gameLost > 0; }, 500);
    EXPECT_NEAR(waited, c.frames, 1) << "delay " << c.gameLostDelay.value_or(1.0f);
    EXPECT_EQ(driver.Body()->transform().position(), frozenAt) << "game time stood still meanwhile";
    // Two more seconds with the driver still at rest show that neither event is raised again.
    scene.Frames(100);
    EXPECT_EQ(scene.driverLost, 1) << "the rest check fires once";
    EXPECT_EQ(scene.gameLost, 1);
  }
}

TEST(DriverController, DistancesRunFromTheCountdownsLastSpinePositionAndFreezeOnceFinished) {
  DriverScene scene(SceneOptions{.levelStartDistance = 250.0f, .seat = {0.0f, 1.0f, 3.0f}});
  game::DriverController& driver = scene.Driver();
  // StartRace would send the start signal at once and skip the countdown, which this test needs to
  // run its course.
  scene.game->StartGame();
  scene.Frames(30);
  scene.seat->transform().SetPosition(
      {0.0f, 1.0f, 5.0f});  // the start line follows the spine during the countdown
  ASSERT_GT(scene.FramesUntil([&] { return scene.manager->ActiveStage() == RaceStage::Car; }, 400), 0);
  // The start line was left at z = 5, so 25 - 5 = 20 m are real distance, and the level's 250 m
  // make the cumulative 270.
  scene.seat->transform().SetPosition({0.0f, 1.0f, 25.0f});
  scene.Frames(2);
  EXPECT_NEAR(driver.GetRealDistance(), 20.0f, 1e-4f);
  EXPECT_NEAR(driver.GetCumulativeDistance(), 270.0f, 1e-3f)
      << "the run's level starts 250 m along the strip";

  ASSERT_GT(scene.FlyUntilReleased(), 0);
  ASSERT_GT(scene.FramesUntil([&] { return scene.manager->ActiveStage() == RaceStage::Finished; }, 1500), 0);
  const float real = driver.GetRealDistance();
  const float cumulative = driver.GetCumulativeDistance();
  const float restingZ = driver.Body()->transform().position().z;
  for (const auto& bone : driver.bones()) bone->SetVelocity({0.0f, 0.0f, 8.0f});  // the ragdoll slides on
  scene.Frames(25);
  // Proves that the spine really moved; otherwise the unchanged distances below would show
  // nothing.
  EXPECT_GT(driver.Body()->transform().position().z, restingZ + 1.0f);
  EXPECT_EQ(driver.GetRealDistance(), real);
  EXPECT_EQ(driver.GetCumulativeDistance(), cumulative);
}

TEST(DriverController, WithoutAnActiveLevelTheRunStartsAtZeroAndSaysSo) {
  // An empty start distance means the scene creates no level manager or level at all, so the
  // cumulative distance is just the 7 m driven.
  DriverScene scene(SceneOptions{.levelStartDistance = std::nullopt});
  game::DriverController& driver = scene.Driver();
  scene.StartRace();
  scene.seat->transform().SetPosition({0.0f, 1.0f, 7.0f});
  scene.Frames(2);
  EXPECT_NEAR(driver.GetCumulativeDistance(), 7.0f, 1e-4f);
  EXPECT_TRUE(scene.world.log.Contains("no active level"));
}

TEST(DriverController, WallsActOnTheDriverFromTheThrowOnAndCrashItIntoTheRagdoll) {
  DriverScene scene;
  game::DriverController& driver = scene.Driver();
  scene.StartRace();
  EXPECT_EQ(driver.GetSubjectType(), game::SubjectTypes::Driver);
  EXPECT_FALSE(driver.IsActive()) << "a riding driver is left to the car";
  scene.Crash();
  EXPECT_TRUE(driver.IsActive());
  EXPECT_NEAR(driver.GetSpeedMPH(), 60.0f, 1e-3f);

  struct Step {
    float amountMph;
    float expectedMph;
  };
  // The steps build on one another from 60 mph: 70, 45, then 0 because the speed stops at zero,
  // then 30. No frame runs between them, so the flight's own slowing does not blur the numbers.
  for (const Step s : {Step{10.0f, 70.0f}, Step{-25.0f, 45.0f}, Step{-1000.0f, 0.0f}, Step{30.0f, 30.0f}}) {
    driver.ChangeSpeed(s.amountMph);
    EXPECT_NEAR(driver.GetSpeedMPH(), s.expectedMph, 1e-3f) << "after " << s.amountMph << " mph";
  }

  driver.CrashSubject();
  EXPECT_TRUE(driver.ragdollActive());
  EXPECT_EQ(driver.GetSpeedMPH(), 0.0f);
  EXPECT_TRUE(driver.IsActive()) << "walls still act on the ragdoll";

  // A ragdoll that reaches another wall is too slow for it: the crash sends it along the strip again.
  scene.Frames(100);
  // No frame follows this crash, so the bones must hold exactly the release velocity, whatever the
  // tumble had left them with.
  driver.CrashSubject();
  for (const auto& bone : driver.bones())
    EXPECT_EQ(bone->velocity(), glm::vec3(0.0f, 0.0f, 5.0f)) << bone->name();
}

TEST(DriverController, ASecondThrowIsIgnored) {
  DriverScene scene;
  game::DriverController& driver = scene.Driver();
  scene.StartRace();
  scene.Crash();
  scene.Frames(60);
  const float speed = driver.GetSpeedMPH();
  const float z = driver.transform().position().z;
  // Were it accepted, this throw would put the speed back to 60 mph from about 48.
  driver.ThrowBody(60.0f);
  EXPECT_EQ(driver.GetSpeedMPH(), speed);
  scene.Frame();
  EXPECT_LT(driver.GetSpeedMPH(), speed) << "the flight carries on slowing";
  EXPECT_GT(driver.transform().position().z, z);
}

TEST(DriverController, OutsideAGameTheDriverNeitherFliesNorMeasures) {
  DriverScene scene;
  game::DriverController& driver = scene.Driver();
  const glm::vec3 seated = driver.transform().position();
  // StartGame has not been called, so the throw must leave the driver in its seat.
  driver.ThrowBody(60.0f);
  scene.Frames(50);
  EXPECT_EQ(driver.transform().position(), seated);
  EXPECT_FALSE(driver.ragdollActive());
  EXPECT_EQ(driver.GetRealDistance(), 0.0f);
}

TEST(DriverController, ItRidesAtTheSeatUntilItIsThrown) {
  DriverScene scene;
  game::DriverController& driver = scene.Driver();
  scene.StartRace();
  for (float z : {2.0f, 4.0f, 6.0f}) {
    scene.seat->transform().SetPosition({0.0f, 1.1f, z});
    scene.Frame();
    EXPECT_EQ(driver.transform().position(), glm::vec3(0.0f, 1.1f, z));
  }
  scene.Crash();
  // One flight frame covers about 0.54 m from z = 6, so a position below 10 m can only mean that
  // the seat, now at 100 m, is ignored.
  scene.seat->transform().SetPosition({0.0f, 1.1f, 100.0f});
  scene.Frame();
  EXPECT_LT(driver.transform().position().z, 10.0f) << "thrown, it no longer follows the seat";
}

TEST(DriverController, TheNewestDriverIsActiveAndOnlyItsOwnDestructionClearsIt) {
  DriverScene scene(SceneOptions{.withSpawner = false});
  // The lower-case accessor returns null when there is no driver, whereas Driver() would throw.
  EXPECT_EQ(scene.driver(), nullptr);
  engine::Content& content = engine::ContentOf(scene.world);
  engine::GameObject* first = content.Instantiate(content.Prefab(driver_test::kDriverTemplate));
  scene.Frame();
  EXPECT_EQ(scene.driver(), first->GetComponent<game::DriverController>()) << "active before its first frame";
  engine::GameObject* second = content.Instantiate(content.Prefab(driver_test::kDriverTemplate));
  scene.Frame();
  EXPECT_EQ(scene.driver(), second->GetComponent<game::DriverController>());

  scene.world.Destroy(*first);
  scene.Frame();
  EXPECT_EQ(scene.driver(), second->GetComponent<game::DriverController>())
      << "another driver's end changes nothing";
  scene.world.Destroy(*second);
  // No frame runs after Destroy, so the active driver must be cleared by the call itself and not
  // by a later clean-up.
  EXPECT_EQ(scene.driver(), nullptr) << "empty as soon as the active driver is going";
}

}  // namespace
