// The rating word at the dial: chosen from where the needle stood in the judged
// gear, coloured by the judgement, gone after its hold and fade together with
// its backdrop; a gear lost changes nothing.
#include <gtest/gtest.h>

#include "game/ui/shift_rating_ui.h"
#include "hud_scene.h"

namespace {

using hud_test::HudScene;

TEST(ShiftRatingUI, TheWordComesFromWhereTheNeedleStoodAgainstTheGreenZone) {
  const game::ZoneValue green{0.6f, 0.8f};
  struct Case {
    float needle;
    const char* word;
  };
  // The centre of the zone is 0.7. Needles at 0.66 and 0.74 are 0.04 away and still perfect, while
  // 0.62 and 0.79 are 0.08 and 0.09 away and only good. The limits themselves do not belong to the
  // zone: 0.6 is already early and 0.8 is already late.
  for (const Case c : {Case{0.7f, "PERFECT"}, Case{0.66f, "PERFECT"}, Case{0.74f, "PERFECT"},
                       Case{0.62f, "GOOD"}, Case{0.79f, "GOOD"}, Case{0.6f, "EARLY"}, Case{0.2f, "EARLY"},
                       Case{0.8f, "LATE"}, Case{1.0f, "LATE"}})
    EXPECT_EQ(game::RatingWord(c.needle, green), c.word) << c.needle;
}

TEST(ShiftRatingUI, AShiftShowsItsWordInTheJudgementColourUntilItFadesAndAGearLostShowsNothing) {
  HudScene s;
  auto* rating = s.Find<game::ShiftRatingUI>("Tachometer/Dial/Rating");
  ASSERT_NE(rating, nullptr);
  const engine::Text& text = *rating->GetComponent<engine::Text>();
  const engine::Image* backdrop = rating->GetComponent<engine::Image>();
  ASSERT_NE(backdrop, nullptr) << "the shipped word reads on a backdrop";
  s.car.RunUntilCar();
  s.Frames(60);  // the launch's word is gone
  EXPECT_LT(text.alpha(), 0.01f);
  EXPECT_LT(backdrop->alpha(), 0.01f) << "no empty pill between the words";

  game::VehicleController& car = *s.car.car;
  const game::Gear& first = car.gears()[0];
  const game::ZoneValue green = first.greenZoneCached;
  const float centre = 0.5f * (green.MinLimit + green.MaxLimit);
  // Turns the centre of the green zone back into a speed, as a share of the way from the gear's
  // lowest to its highest speed. In a gear from 0 to 60 mph, a centre of 0.7 would be 42 mph. No
  // frame runs before the shift, so the car cannot drift away from this speed.
  car._speed = s.car.mps(first.MinSpeed + centre * (first.maxSpeedCached - first.MinSpeed));
  car.IncreaseGear();
  s.Frame();
  EXPECT_EQ(text.text(), "PERFECT") << "read before the shift changed the speed";
  // Only red, green and blue are compared, because the alpha belongs to the fade.
  EXPECT_EQ(glm::vec3(text.color.r, text.color.g, text.color.b),
            glm::vec3(rating->rightColor.r, rating->rightColor.g, rating->rightColor.b));
  EXPECT_GT(text.alpha(), 0.99f);
  EXPECT_GT(backdrop->alpha(), 0.5f) << "shown with the word";

  car.DecreaseGear();
  s.Frame();
  EXPECT_EQ(text.text(), "PERFECT");
  // The durations are in seconds, so 60 frames per second turns them into frames; the five extra
  // cover the fraction dropped by the cast and the frame already under way.
  s.Frames(static_cast<int>((rating->holdDuration + rating->fadeDuration) * 60.0f) + 5);
  EXPECT_LT(text.alpha(), 0.01f) << "faded out";
  EXPECT_LT(backdrop->alpha(), 0.01f) << "with its backdrop";
}

}  // namespace
