// The nitrous arc: shown only in the top gear, placed over the nitrous window,
// its foreground following the charge.
#include <gtest/gtest.h>

#include "hud_scene.h"

namespace {

using hud_test::HudScene;
using hud_test::ZAngle;

TEST(NosUIController, ShowsOnlyInTheTopGearWithItsArcOverTheNitrousWindow) {
  HudScene s([](HudScene& s) {
    s.rpm->UIAngleRange = 170.0f;
    s.rpm->maxValue = 10;
    s.rpm->minValue = 1;
  });
  game::NosUIController& nos = *s.nos;
  s.car.RunUntilCar();
  EXPECT_FALSE(nos.IsActive()) << "gear 1 of 3";
  nos.Activate();
  EXPECT_FALSE(nos.IsActive()) << "showing below the top gear is refused";
  EXPECT_FALSE(nos.nosBackgroundImage->gameObject().activeSelf());

  // The car starts in gear 1 of 3, so two shifts reach the top gear. No frame runs before the next
  // check: the arc has to appear within the gear change itself.
  s.car.car->IncreaseGear();
  s.car.car->IncreaseGear();
  ASSERT_TRUE(nos.IsActive());
  // v = 0.8 * (10 - 1) + 1 = 8.2; a = 85 - 170 * 0.82 = -54.4; turned a + (180 - 170) / 2.
  EXPECT_NEAR(ZAngle(nos.transform()), -49.4f, 1e-3f);
  // fillAmount is a share of the full circle, not of the dial. The arc spans a fifth of the
  // 170-degree dial, 34 degrees, which is 34 / 360 or about 0.094.
  EXPECT_NEAR(nos.nosBackgroundImage->fillAmount, 34.0f / 360.0f, 1e-6f);
  EXPECT_NEAR(nos.nosForegroundImage->fillAmount, 34.0f / 360.0f, 1e-6f);

  s.Frame();
  const glm::vec3 full = nos.foreGroundScale * s.car.car->NosLevel();
  EXPECT_EQ(nos.nosForegroundImage->transform().localScale(), full) << "the charge scales the foreground";

  s.car.car->DecreaseGear();
  EXPECT_FALSE(nos.IsActive()) << "hidden again below the top gear";
}

TEST(NosUIController, HidesWhenTheCarLeavesItsTopGearWithoutAGearChange) {
  HudScene s;
  s.car.RunUntilCar();
  s.car.car->IncreaseGear();
  s.car.car->IncreaseGear();
  ASSERT_TRUE(s.nos->IsActive());
  // Writing the field directly goes around DecreaseGear, so no gear change is announced. The arc
  // can notice only in its own per-frame work, which is why a frame runs before the check.
  s.car.car->currentGear = 0;  // as the next race starts
  s.Frame();
  EXPECT_FALSE(s.nos->IsActive());
}

}  // namespace
