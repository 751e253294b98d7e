// The tachometer: the needle's resting and pinned angles, the dial built from
// the tick templates, the zone arcs, and the gear label through a race.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud_scene.h"

namespace {

using game::RaceStage;
using game::Zone;
using hud_test::HudScene;
using hud_test::ZAngle;

// The requirement defaults of the dial, which the shipped HUD tunes away from.
void DefaultDial(HudScene& s) {
  s.rpm->UIAngleRange = 170.0f;
  s.rpm->maxValue = 10;
  s.rpm->stepPerUnit = 1;
  s.rpm->minValue = 1;
  s.rpm->needleNoise = 1.0f;
}

TEST(RPMUIController, NeedleRestsAtMinValueWhenStoppedAndPinsAtTheTopAboveTheGearsTopSpeed) {
  HudScene s(DefaultDial);
  s.car.StartGame();
  s.Frame();
  ASSERT_EQ(s.car.manager->ActiveStage(), RaceStage::Launch);
  s.car.car->_speed = 0.0f;
  s.Frame();
  // 85 - 17 = 68 degrees, plus a jitter of 0..needleNoise towards lower values.
  const float resting = ZAngle(s.rpm->needle->transform());
  EXPECT_GE(resting, 68.0f);
  EXPECT_LE(resting, 69.0f);
  s.car.car->_speed = s.car.mps(41.8f);
  s.Frame();
  EXPECT_EQ(s.rpm->_speedText->GetComponent<engine::Text>()->text(), "42") << "whole mph";

  s.car.RunUntilCar();
  s.car.world.time.SetTimeScale(0.0f);    // the car keeps the speed the test gives it
  s.car.car->_speed = s.car.mps(200.0f);  // gear 0 tops out at 60 mph
  s.Frame();
  const float pinned = ZAngle(s.rpm->needle->transform());
  EXPECT_GE(pinned, -85.0f);
  EXPECT_LE(pinned, -84.0f);
}

TEST(RPMUIController, LimitedNeedleTurnsAtItsAngularSpeedAndNotAtAllWhileTimeIsFrozen) {
  HudScene s([](HudScene& s) {
    DefaultDial(s);
    s.rpm->needleNoise = 0.0f;
    s.rpm->lerpNeedle = true;
    s.rpm->lerpSpeed = 85.0f;  // the whole 170-degree dial in 2 s
  });
  s.car.RunUntilCar();
  s.rpm->Reset();                         // at minValue: 68 degrees
  s.car.car->_speed = s.car.mps(200.0f);  // the target is the far end
  s.Frames(30);
  EXPECT_NEAR(ZAngle(s.rpm->needle->transform()), 68.0f - 42.5f, 1e-2f);
  s.car.world.time.SetTimeScale(0.0f);
  s.Frames(10);
  EXPECT_NEAR(ZAngle(s.rpm->needle->transform()), 68.0f - 42.5f, 1e-2f);
}

TEST(RPMUIController, DialHasAMajorTickPerStepWithEightThinAndOneMidTickInEachGap) {
  HudScene s([](HudScene& s) {
    s.rpm->maxValue = 100;
    s.rpm->stepPerUnit = 20;
  });
  std::string pattern;
  std::vector<std::string> values;
  for (engine::Transform* tick : s.rpm->tachometerParent->transform().children()) {
    const std::string& name = tick->gameObject().name();
    pattern += name == "Major Tick" ? 'M' : name == "Mid Tick" ? 'm' : '.';
    if (name == "Major Tick") {
      const auto* label = tick->gameObject().GetComponentInChildren<engine::Text>(true);
      values.push_back(label->text());
      EXPECT_NEAR(std::abs(label->transform().rotation().w), 1.0f, 1e-5f)
          << "value " << label->text() << " upright";
    }
  }
  EXPECT_EQ(pattern, "M....m....M....m....M....m....M....m....M....m....M");
  EXPECT_EQ(values, (std::vector<std::string>{"0", "20", "40", "60", "80", "100"}));
  // The first tick sits at -85 degrees on the tick circle, turned by +85.
  const engine::Transform& first = *s.rpm->tachometerParent->transform().children().front();
  const float r = s.rpm->UIRadius;
  EXPECT_NEAR(first.localPosition().x, -r * std::sin(85.0f * 3.14159265f / 180.0f), 1e-2f);
  EXPECT_NEAR(first.localPosition().y, r * std::cos(85.0f * 3.14159265f / 180.0f), 1e-2f);
  EXPECT_NEAR(ZAngle(first), 85.0f, 1e-3f);
}

TEST(RPMUIController, ZoneArcStartsAtItsLowerValueAndGrowsToItsWidthInThreeQuartersOfASecond) {
  struct Case {
    Zone zone;
    const char* kind;
  };
  for (const Case c : {Case{Zone::Right, "green"}, Case{Zone::Wrong, "red"}}) {
    HudScene s(DefaultDial);
    s.rpm->ClearZones();
    s.rpm->CreateZone(0.6f, 0.8f, c.zone);
    ASSERT_EQ(s.rpm->rpmZones().size(), 1u);
    game::SpeedZone& arc = *s.rpm->rpmZones().front();
    const engine::Image& image = *arc.image();
    EXPECT_NEAR(ZAngle(arc.transform()), -17.0f, 1e-3f) << c.kind;  // 85 - 102
    EXPECT_EQ(image.fillAmount, 0.0f) << c.kind;
    const bool green = c.zone == Zone::Right;
    EXPECT_EQ(image.color, green ? s.rpm->greenZoneColor : s.rpm->redZoneColor) << c.kind;
    EXPECT_EQ(image.ringThickness, green ? s.rpm->greenZoneThickness : s.rpm->redZoneThickness) << c.kind;
    s.Frames(45);  // 0.75 s
    EXPECT_NEAR(image.fillAmount, 34.0f / 360.0f, 1e-4f) << c.kind;
  }
  // The shipped arcs differ by shape, not only by colour.
  HudScene shipped;
  EXPECT_GT(shipped.rpm->greenZoneThickness, 2.0f * shipped.rpm->redZoneThickness);
}

TEST(RPMUIController, HudSwitchedOnAfterTheStartStillShowsTheLaunchGearsZones) {
  HudScene s;
  s.hud->SetActive(false);  // the in-game screen shows the HUD only once the game has started
  s.car.StartGame();
  s.Frame();
  EXPECT_TRUE(s.rpm->rpmZones().empty()) << "the launch gear found no dial to draw on";
  s.hud->SetActive(true);
  s.Frames(2);
  EXPECT_EQ(s.rpm->rpmZones().size(), 3u);
}

TEST(RPMUIController, GearLabelCountsFromOneShowsMaxInTheTopGearAndFreezesOnceFinished) {
  HudScene s;
  const engine::Text& label = *s.rpm->_gearText;
  s.car.StartGame();
  s.Frame();
  s.rpm->Reset();
  EXPECT_EQ(label.text(), "N") << "during the countdown";

  s.car.RunUntilCar();
  EXPECT_EQ(label.text(), "1");
  EXPECT_EQ(s.rpm->rpmZones().size(), 3u) << "a green and two red arcs";
  s.car.car->IncreaseGear();
  EXPECT_EQ(label.text(), "2");
  s.car.car->IncreaseGear();
  EXPECT_EQ(label.text(), "Max");
  EXPECT_TRUE(s.rpm->rpmZones().empty()) << "the top gear has no arcs";

  s.car.actions->OnCarCrash.Invoke();
  s.car.actions->OnDriverLost.Invoke();
  ASSERT_EQ(s.car.manager->ActiveStage(), RaceStage::Finished);
  s.Frames(40);  // the last punch has ended
  s.car.car->DecreaseGear();
  EXPECT_EQ(label.text(), "Max") << "no change after Finished";
  EXPECT_FALSE(s.tweens().IsTweening(&label.transform())) << "and no punch";
}

}  // namespace
