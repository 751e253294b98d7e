#include "game/vehicle/speed_debugger.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/data/reflector.h"

namespace game {

void SpeedDebugger::Start() { _previousPosition = transform().position(); }

void SpeedDebugger::Update() {
  const float dt = world().time.deltaTime();
  const glm::vec3 here = transform().position();
  if (dt > 0.0f) _speed = glm::length(here - _previousPosition) / dt;
  _previousPosition = here;
}

void TimeGod::Reflect(engine::Reflector& r) {
  r.Field("timeScale", timeScale);
  r.Field("tolerance", tolerance);
}

void TimeGod::Update() {
  if (std::abs(world().time.timeScale() - timeScale) > tolerance) world().time.SetTimeScale(timeScale);
}

}  // namespace game
