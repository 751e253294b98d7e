// The race countdown: 3, 2, 1 after the game starts, then "Start" as the car
// goes and hidden; never shown while the launch tutorial holds the countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud_scene.h"

namespace {

using hud_test::HudScene;

TEST(RaceCountDownUI, CountsThreeTwoOneThenShowsStartAndHides) {
  HudScene s;
  game::RaceCountDownUI& countdown = *s.countdown;
  EXPECT_FALSE(countdown.IsActive()) << "not before the game starts";
  s.car.StartGame();
  std::vector<std::string> shown;
  for (int i = 0; i < 400 && (shown.empty() || countdown.IsActive()); ++i) {
    s.Frame();
    const std::string& text = countdown._timeText->text();
    if (countdown.IsActive() && (shown.empty() || shown.back() != text)) shown.push_back(text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "Start"}));
  EXPECT_FALSE(countdown.IsActive());
  EXPECT_FALSE(countdown._timeText->gameObject().activeInHierarchy());
}

TEST(RaceCountDownUI, StaysHiddenWhileTheLaunchTutorialHoldsTheCountdown) {
  HudScene s;
  s.car.manager->disableCountdown = true;
  s.car.StartGame();
  s.Frames(10);
  EXPECT_FALSE(s.countdown->IsActive());
  s.car.manager->StartCar();  // the tutorial starts the car itself
  s.Frames(60);
  EXPECT_FALSE(s.countdown->IsActive());
}

TEST(RaceCountDownUI, WithoutAHoldHidesAsTheCarGoes) {
  HudScene s([](HudScene& s) { s.countdown->startHoldDuration = 0.0f; });
  s.car.StartGame();
  s.Frames(3);
  ASSERT_TRUE(s.countdown->IsActive());
  s.car.manager->StartCar();
  EXPECT_FALSE(s.countdown->IsActive());
}

}  // namespace
