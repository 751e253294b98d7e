/*
 * Scales how far a virtual camera travels sideways with the object it follows, by adding one x
 * shift to both its follow offset and its aim offset. GameStarted captures the base offsets and
 * the start x; Update then rebuilds both offsets from those bases each frame, so the shift never
 * accumulates.
 */
#include "game/presentation/camera_ratio_aligner.h"

#include "engine/data/reflector.h"

namespace game {

void CameraRatioAligner::Reflect(engine::Reflector& r) {
  r.Field("ratio", ratio);
  r.Field("aim", aim);
}

void CameraRatioAligner::Start() {
  _gameController = GameController::Request(world());
  if (_gameController) Listen(_gameController->OnGameStarted, [this] { GameStarted(); });
}

void CameraRatioAligner::GameStarted() {
  _camera = GetComponent<engine::VirtualCamera>();
  if (!_camera) return;
  if (!(_camera->follow == _camera->lookAt)) {
    world().Destroy(*this);
    return;
  }
  // Only the first start reads the camera's own offsets: later ones find the shift already written.
  if (!_offsetsRead) {
    _offsetsRead = true;
    _followOffsetX = _camera->body.followOffset.x;
    _aimOffsetX = _camera->aim.trackedObjectOffset.x;
  }
  aim = _camera->follow;
  if (aim) _initialX = aim->transform().position().x;
}

void CameraRatioAligner::Update() {
  if (!_gameController || !_gameController->IsGameStarted()) return;
  engine::VirtualCamera* camera = _camera.get();
  const engine::GameObject* tracked = aim.get();
  if (!camera || !tracked) return;
  const float dx = tracked->transform().position().x - _initialX;
  // With ratio 0.25 and the object 4 units right of its start, the shift is 4 * -0.75 = -3,
  // leaving 1 unit of travel.
  const float offset = dx * (ratio - 1.0f);
  camera->body.followOffset.x = _followOffsetX + offset;
  camera->aim.trackedObjectOffset.x = _aimOffsetX + offset;
}

}  // namespace game
