#pragma once
// TweenProbe: the tween sample's self-checking mover. On Start it tweens its
// object's local position by `moveBy` over `duration` seconds with `ease`, for
// `loops` passes (yoyo: every other pass runs back), spins it about y with an
// endless incremental turn, and punches its scale once the moves are done. It
// logs a PROBE error when the moves do not end on time, or not exactly where
// the passes put them (back on the start after an even number of yoyo passes).
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/tween/easing.h"

namespace engine {

class TweenProbe final : public Component {
 public:
  glm::vec3 moveBy{0.0f, 1.0f, 0.0f};  // local offset of one pass
  float duration = 1.0f;               // seconds a pass takes
  EaseKind ease = EaseKind::InOutSine;
  int loops = 2;                      // passes in all, at least 1
  bool yoyo = true;                   // every other pass runs back
  float spinSpeed = 90.0f;            // degrees a second about y; 0: no spin
  glm::vec3 punch{0.3f, 0.3f, 0.3f};  // the scale's swing when the moves are done

  void Reflect(Reflector& r) override;
  void Start() override;
  void Update() override;

 private:
  void Finished();
  glm::vec3 _start{0.0f};
  float _startTime = 0.0f;  // game seconds
  bool _finished = false;
  bool _reported = false;
};

}  // namespace engine
