// The gear arrow: up on the launch and on every shift, down when a gear is
// lost; one arrow at a time, growing, staying and shrinking away.
#include <gtest/gtest.h>

#include "hud_scene.h"

namespace {

using hud_test::HudScene;

bool Shown(const engine::Image& image) {
  return image.gameObject().activeSelf();
}

TEST(GearUpDownUI, ArrowPointsUpOnTheLaunchAndShiftsAndDownWhenAGearIsLost) {
  HudScene s;
  const engine::Image& up = *s.arrows->gearUpImage;
  const engine::Image& down = *s.arrows->gearDownImage;
  EXPECT_FALSE(Shown(up));
  EXPECT_FALSE(Shown(down));

  s.car.RunUntilCar();  // the start signal reports gear 0
  EXPECT_TRUE(Shown(up));
  s.car.car->IncreaseGear();
  s.car.car->IncreaseGear();
  EXPECT_TRUE(Shown(up));
  EXPECT_FALSE(Shown(down));

  s.Frames(15);  // the up arrow is half grown when the gear is lost
  s.car.car->DecreaseGear();
  EXPECT_TRUE(Shown(down));
  EXPECT_FALSE(Shown(up)) << "the running arrow vanishes at once";
  EXPECT_EQ(up.transform().localScale(), glm::vec3(1.0f)) << "restored to its own scale";
}

TEST(GearUpDownUI, ArrowGrowsFromNothingStaysAndShrinksAway) {
  HudScene s;
  const engine::Image& up = *s.arrows->gearUpImage;
  s.arrows->OnGearChanged(0, game::Zone::Right);
  s.Frame();
  EXPECT_LT(up.transform().localScale().x, 0.2f) << "starts from zero";
  s.Frames(45);  // 0.5 s up, then into the 1 s stay
  EXPECT_NEAR(up.transform().localScale().x, 1.0f, 1e-4f);
  s.Frames(60);  // the stay is over, the 0.5 s shrink runs
  EXPECT_TRUE(Shown(up));
  s.Frames(30);
  EXPECT_FALSE(Shown(up)) << "gone after 0.5 + 1 + 0.5 s";
  EXPECT_EQ(up.transform().localScale(), glm::vec3(1.0f));
}

TEST(GearUpDownUI, ArrowReactsOnlyWhileShownAndForgetsTheLastGearOnShowing) {
  HudScene s;
  const engine::Image& up = *s.arrows->gearUpImage;
  const engine::Image& down = *s.arrows->gearDownImage;
  s.arrows->Deactivate();
  s.car.RunUntilCar();
  EXPECT_FALSE(Shown(up)) << "hidden: not listening";
  s.car.car->IncreaseGear();
  s.car.car->IncreaseGear();
  s.arrows->Activate();
  s.car.car->DecreaseGear();  // 2 -> 1, but the first change after showing points up
  EXPECT_TRUE(Shown(up));
  EXPECT_FALSE(Shown(down));
}

TEST(GearUpDownUI, EachRunsLaunchPointsUpWhateverGearTheLastRunEndedIn) {
  HudScene s;
  const engine::Image& up = *s.arrows->gearUpImage;
  const engine::Image& down = *s.arrows->gearDownImage;
  s.car.RunUntilCar();
  s.car.car->IncreaseGear();
  s.car.car->IncreaseGear();
  s.car.game->LostGame();  // the HUD stays shown into the next run
  s.car.game->StartGame();
  s.arrows->OnGearChanged(0, game::Zone::Right);  // the next start signal
  EXPECT_TRUE(Shown(up));
  EXPECT_FALSE(Shown(down));
}

}  // namespace
