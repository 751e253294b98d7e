#pragma once
// GroundFill: a progress bar lying in the world (an area's painted strip): its
// object's x scale is `length` × the fill amount, growing from the left end.
#include "engine/data/reflector.h"

namespace game {

class GroundFill final : public engine::Component {
 public:
  // --- Content
  float length = 1.0f;  // m, the full bar along local x of the parent

  // --- Use
  float fillAmount() const { return _fill; }
  void SetFillAmount(float fill);  // clamped to 0..1

  void Reflect(engine::Reflector& r) override;
  void Awake() override;  // starts empty, keeping where the bar's left end is

 private:
  float _fill = 0.0f;
  float _left = 0.0f;  // local x of the bar's left end
};

}  // namespace game
