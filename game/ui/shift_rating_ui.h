#pragma once
// ShiftRatingUI: the word that tells the player how a shift (or the launch)
// went, shown at the dial beside the judgement flash: "PERFECT" in the middle
// half of the green zone, "GOOD" elsewhere in it, "EARLY" when the needle was
// below it, "LATE" when above. It is read from where the needle stood in the
// judged gear at the tap, not from the speed after the shift.
//
// The word takes the colour of the judgement (right, wrong or neutral), pops in
// with a punch, stays `holdDuration` seconds and fades over `fadeDuration`; a
// new judgement cuts the running one off. A gear lost is no judgement and
// shows nothing. It sits on a Text and listens to the car from its first frame.
// An Image on the same object, listed before the Text, is the word's backdrop
// (it keeps the word readable over the sky and the road alike): hidden with
// the word, shown with it at the Image's own alpha, and faded along with it.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/reflector.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/zone.h"
#include "game/ui/pop_word.h"

namespace game {

// The rating word for a needle (normalised speed of the judged gear) against that gear's green zone.
std::string_view RatingWord(float needle, const ZoneValue& green);

class ShiftRatingUI final : public engine::Component {
 public:
  // --- Art (content fields)
  engine::Color rightColor;
  engine::Color wrongColor;
  engine::Color neutralColor;
  float holdDuration = 0.6f;  // seconds at full strength
  float fadeDuration = 0.3f;  // seconds of the fade out
  float punch = 0.35f;        // extra scale of the pop-in

  // --- Lifecycle
  void Start() override;  // hides the word, listens to the car
  void Reflect(engine::Reflector& r) override;

 private:
  void OnGearChanged(Zone zone);

  engine::Ref<engine::Text> _text;
  PopBackdrop _backdrop;
  int _shownSerial = 0;  // the car's judgement last shown
};

}  // namespace game
