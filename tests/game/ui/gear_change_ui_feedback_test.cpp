// The shift flash: the judgement colour, a swell and a fade, then back to the
// starting look; a neutral change flashes nothing.
#include <gtest/gtest.h>

#include "hud_scene.h"

namespace {

using game::Zone;
using hud_test::HudScene;

TEST(GearChangeUIFeedback, RightAndWrongFlashInTheirColoursAndNeutralFlashesNothing) {
  struct Case {
    Zone zone;
    bool flashes;
  };
  for (const Case c : {Case{Zone::Right, true}, Case{Zone::Wrong, true}, Case{Zone::Neutral, false}}) {
    HudScene s;
    game::GearChangeUIFeedback& flash = *s.flash;
    const engine::Image& image = *flash.GetComponent<engine::Image>();
    const engine::Color start = image.color;
    flash.OnGearChanged(1, c.zone);
    s.Frame();
    const char* name = c.zone == Zone::Right ? "Right" : c.zone == Zone::Wrong ? "Wrong" : "Neutral";
    if (!c.flashes) {
      EXPECT_EQ(image.color, start) << name;
      EXPECT_FALSE(s.tweens().IsTweening(&flash.transform())) << name;
      continue;
    }
    const engine::Color& judged = c.zone == Zone::Right ? flash.rightColor : flash.wrongColor;
    EXPECT_EQ(glm::vec3(image.color.r, image.color.g, image.color.b), glm::vec3(judged.r, judged.g, judged.b))
        << name;
    EXPECT_GT(image.color.a, 0.5f) << name << ": shown at the colour's own alpha";
    EXPECT_TRUE(s.tweens().IsTweening(&flash.transform())) << name << ": swelling";
    s.Frames(60);  // longer than the swell and the fade back
    EXPECT_EQ(image.color, start) << name << ": back to the starting colour and alpha";
    EXPECT_EQ(flash.transform().localScale(), flash.initialScale) << name;
  }
}

TEST(GearChangeUIFeedback, GearLostFlashesNothing) {
  HudScene s;
  s.car.RunUntilCar();
  s.car.car->IncreaseGear();
  s.Frames(60);  // the flashes of the launch and the shift are over
  const engine::Image& image = *s.flash->GetComponent<engine::Image>();
  const engine::Color before = image.color;
  s.car.car->DecreaseGear();
  s.Frame();
  EXPECT_EQ(image.color, before);
  EXPECT_FALSE(s.tweens().IsTweening(&s.flash->transform()));
}

}  // namespace
