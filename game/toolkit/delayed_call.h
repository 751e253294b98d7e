#pragma once
// DelayedCall: raises `call` once, `delay` game seconds after its first frame.
#include "engine/data/scene_event.h"

namespace game {

class DelayedCall final : public engine::Component {
 public:
  engine::SceneEvent call;
  float delay = 2.0f;  // game seconds

  void Reflect(engine::Reflector& r) override;
  void Start() override;

 private:
  engine::Routine CallLater();
};

}  // namespace game
