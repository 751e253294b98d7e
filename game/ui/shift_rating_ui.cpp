#include "game/ui/shift_rating_ui.h"

#include <cmath>

#include "engine/tween/tweens.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

std::string_view RatingWord(float needle, const ZoneValue& green) {
  if (green.Contains(needle)) {
    const float centre = 0.5f * (green.MinLimit + green.MaxLimit);
    const float quarter = 0.25f * (green.MaxLimit - green.MinLimit);
    return std::abs(needle - centre) <= quarter ? "PERFECT" : "GOOD";
  }
  return needle <= green.MinLimit ? "EARLY" : "LATE";
}

void ShiftRatingUI::Reflect(engine::Reflector& r) {
  r.Field("rightColor", rightColor);
  r.Field("wrongColor", wrongColor);
  r.Field("neutralColor", neutralColor);
  r.Field("holdDuration", holdDuration);
  r.Field("fadeDuration", fadeDuration);
  r.Field("punch", punch);
}

void ShiftRatingUI::Start() {
  _text = GetComponent<engine::Text>();
  if (!_text) {
    world().log.Error("UI", gameObject().Path() + ": a ShiftRatingUI needs a Text on its object");
    return;
  }
  _text->SetText("");
  _backdrop = GetComponent<engine::Image>();
  if (_backdrop) {
    _backdropAlpha = _backdrop->color.a;
    _backdrop->SetAlpha(0.0f);
  }
  if (VehicleController* car = VehicleController::Instance(world())) {
    _shownSerial = car->lastJudgement().serial;
    Listen(car->OnGearChanged, [this](int, Zone zone) { OnGearChanged(zone); });
  }
}

void ShiftRatingUI::OnGearChanged(Zone zone) {
  const VehicleController* car = VehicleController::Instance(world());
  if (!_text || !car || car->lastJudgement().serial == _shownSerial) return;  // a gear lost
  const VehicleController::Judgement& judged = car->lastJudgement();
  _shownSerial = judged.serial;

  engine::Text& text = *_text;
  engine::Transform& t = transform();
  engine::TweenSystem& tweens = engine::TweensOf(world());
  tweens.KillTweensOf(&text, false);
  tweens.KillTweensOf(&t, false);
  t.SetLocalScale(glm::vec3(1.0f));
  text.SetText(RatingWord(judged.needle, judged.green));
  text.color = zone == Zone::Right ? rightColor : zone == Zone::Wrong ? wrongColor : neutralColor;
  engine::PunchScale(t, glm::vec3(punch), 0.35f, 6, 0.5f);
  const auto setAlpha = [this, &text](float a) {
    text.SetAlpha(a);
    if (engine::Image* backdrop = _backdrop.get()) backdrop->SetAlpha(a * _backdropAlpha);
  };
  setAlpha(text.alpha());
  engine::TweenValue<float>(
      world(), [&text] { return text.alpha(); }, setAlpha, 0.0f, fadeDuration, &text, text.id())
      .SetDelay(holdDuration);
}

}  // namespace game
