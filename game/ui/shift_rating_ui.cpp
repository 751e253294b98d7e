/*
 * Turns each new judgement of the car into a word popped on this object's Text. Start notes the
 * serial of the judgement already there and listens for gear changes; OnGearChanged goes on only
 * when the serial has moved. RatingWord picks the word from the needle and the green zone, while
 * the colour comes from the zone the event carries.
 */
#include "game/ui/shift_rating_ui.h"

#include <cmath>

#include "game/ui/pop_word.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

std::string_view RatingWord(float needle, const ZoneValue& green) {
  if (green.Contains(needle)) {
    const float centre = 0.5f * (green.MinLimit + green.MaxLimit);
    // A quarter of the width on each side of the centre makes the middle half: for green from 0.6
    // to 0.8 the centre is 0.7 and the quarter 0.05, so 0.74 is PERFECT and 0.78 is GOOD.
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
  ENGINE_FAIL_IF(!_text, *this, "UI", "a ShiftRatingUI needs a Text on its object");
  _text->SetText("");
  _backdrop.Take(gameObject());
  if (VehicleController* car = VehicleController::Instance(world())) {
    // Marks a judgement made before this point as shown, so a later gear change without a new one
    // does not pop it.
    _shownSerial = car->lastJudgement().serial;
    Listen(car->OnGearChanged, [this](int, Zone zone) { OnGearChanged(zone); });
  }
}

void ShiftRatingUI::OnGearChanged(Zone zone) {
  const VehicleController* car = VehicleController::Instance(world());
  if (!_text || !car || car->lastJudgement().serial == _shownSerial) return;  // a gear lost
  const VehicleController::Judgement& judged = car->lastJudgement();
  _shownSerial = judged.serial;

  const engine::Color& color = zone == Zone::Right   ? rightColor
                               : zone == Zone::Wrong ? wrongColor
                                                     : neutralColor;
  PopWord(*_text, transform(), RatingWord(judged.needle, judged.green), color,
          {.punch = punch, .holdSeconds = holdDuration, .fadeSeconds = fadeDuration}, &_backdrop);
}

}  // namespace game
