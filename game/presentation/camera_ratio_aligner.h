#pragma once
// CameraRatioAligner: damps the sideways travel of the virtual camera on its
// own object. While a game is played the camera and its aim point move
// sideways only `ratio` times as far as the tracked object has since the game
// started (1 = follow fully, 0 = hold the start line's x), by shifting the x of
// the follow offset and of the aim's tracked-object offset.
//
// It only makes sense for a camera that follows and looks at the same object;
// on any other it removes itself at the game start.
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_controller.h"

namespace game {

class CameraRatioAligner final : public engine::Component {
 public:
  // --- Settings (content fields)
  float ratio = 1.0f;  // share of the tracked object's sideways travel the camera makes

  // --- Tracked object (the camera's follow target from the game start)
  engine::Ref<engine::GameObject> aim;
  void SetAim(engine::GameObject* target) { aim = target; }

  // --- Events (a listener of GameController)
  void GameStarted();

  // --- Lifecycle
  void Reflect(engine::Reflector& r) override;
  void Start() override;   // subscribes to the game start
  void Update() override;  // the offsets, while a game is played

 private:
  engine::Ref<engine::VirtualCamera> _camera;
  engine::Ref<GameController> _gameController;
  float _initialX = 0.0f;       // the tracked object's world x at the game start
  float _followOffsetX = 0.0f;  // the camera's own offsets, which the shift is added to
  float _aimOffsetX = 0.0f;
  bool _offsetsRead = false;
};

}  // namespace game
