/*
 * Holds two independent debugging aids: one measures an object's speed from its change of position
 * and draws it on screen, the other keeps the time scale at a set value.
 */
#include "game/vehicle/speed_debugger.h"

#include <cmath>
#include <cstdio>

#include "engine/app/debug_overlay.h"
#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "engine/render/camera.h"

namespace game {

void SpeedDebugger::Start() {
  _previousPosition = transform().position();
}

void SpeedDebugger::Update() {
  const float dt = world().time.deltaTime();
  const glm::vec3 here = transform().position();
  // Moving 0.5 units in 0.02 s gives 25. A frame with no elapsed time keeps the last figure, which
  // also avoids dividing by zero.
  if (dt > 0.0f) _speed = glm::length(here - _previousPosition) / dt;
  _previousPosition = here;
}

void SpeedDebugger::OnGUI() {
  const engine::Camera* camera = engine::Camera::Main(world());
  if (!camera) return;
  const glm::vec3 screen = camera->WorldToScreenPoint(transform().position());
  if (screen.z < 0.0f) return;  // behind the camera the point would come out mirrored
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(_speed));
  engine::OverlayLabel(engine::OverlayPointOfScreen(glm::vec2(screen)), ImVec2(kLabelSize, kLabelSize), text,
                       kLabelFontSize);
}

void TimeGod::Reflect(engine::Reflector& r) {
  r.Field("timeScale", timeScale);
  r.Field("tolerance", tolerance);
}

void TimeGod::Update() {
  // The scale is written only when it has drifted: with a target of 1, a freeze at 0 is undone at
  // the next update.
  if (std::abs(world().time.timeScale() - timeScale) > tolerance) world().time.SetTimeScale(timeScale);
}

}  // namespace game
