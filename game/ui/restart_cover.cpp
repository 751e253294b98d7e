/*
 * Two events and a poll work the cover: a restart raises it and forgets the last level load, the
 * next load sets _levelLoaded, and Update asks ViewReady each frame until it agrees. From then on
 * Update lowers the alpha until it reaches zero.
 */
#include "game/ui/restart_cover.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/core/world.h"
#include "engine/data/reflector.h"
#include "game/core/game_controller.h"
#include "game/presentation/camera_pivot.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {
namespace {

constexpr float kOnTheCar = 0.5f;  // metres between the pivot and the car that count as on it

}  // namespace

void RestartCover::Reflect(engine::Reflector& r) {
  r.Field("fadeSeconds", fadeSeconds);
}

void RestartCover::Start() {
  _graphic = GetComponent<engine::Graphic>();
  ENGINE_FAIL_IF(!_graphic, *this, "UI", "a RestartCover needs a Graphic on its object");
  // Must be read before the next line clears it, since Cover puts this value back.
  _opacity = _graphic->alpha();
  _graphic->SetAlpha(0.0f);
  if (GameController* session = GameController::Instance(world())) {
    Listen(session->OnGameRestarted, [this] { Cover(); });
    Listen(session->OnNewLevelLoaded, [this] { _levelLoaded = true; });
  }
}

void RestartCover::Cover() {
  if (!_graphic) return;
  _graphic->SetAlpha(_opacity);
  _waiting = true;
  // Only a load announced after this point counts, so the restart has to be announced before its
  // level.
  _levelLoaded = false;
}

bool RestartCover::ViewReady() const {
  const VehicleController* car = VehicleController::Instance(world());
  const CameraPivot* pivot = CameraPivot::Instance(world());
  if (!_levelLoaded || !car || car->IsCrashed()) return false;
  // With no camera pivot the distance test is skipped and a loaded level with an uncrashed car is
  // enough.
  return !pivot || glm::distance(pivot->transform().position(), car->transform().position()) < kOnTheCar;
}

void RestartCover::Update() {
  if (!_graphic) return;
  if (_waiting) {
    if (!ViewReady()) return;
    _waiting = false;
  }
  const float alpha = _graphic->alpha();
  if (alpha <= 0.0f) return;
  // The step is a share of the full opacity, so the fade lasts fadeSeconds whatever that opacity
  // is: 0.8 over 0.25 s takes off 0.16 in a 0.05 s frame. A fadeSeconds of 0 or less clears the
  // cover in one step.
  const float step = fadeSeconds > 0.0f ? _opacity * world().time.unscaledDeltaTime() / fadeSeconds : alpha;
  _graphic->SetAlpha(std::max(0.0f, alpha - step));
}

}  // namespace game
