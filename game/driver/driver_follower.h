#pragma once
// DriverFollower: keeps its object level with the active driver along the
// strip (the driver camera's pivot, the distance sign's label). Only z
// follows; x and y stay where the scene put them.
//
// While the driver rides or flies it follows the driver's own transform after
// every frame's updates; once the ragdoll is loose it follows the spine in
// every physics step, the moment the body moves. It stands still outside a
// game and once the run is Finished.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"

namespace game {

class DriverFollower final : public engine::Component {
 public:
  // --- Lifecycle
  void Start() override;        // takes the session and the race stage
  void FixedUpdate() override;  // follows the spine once the ragdoll is loose
  void LateUpdate() override;   // follows the driver until then

 private:
  bool IsFollowing() const;
  void FollowZ(float z);

  engine::Ref<GameController> _gameController;
  engine::Ref<GameManager> _gameManager;
};

}  // namespace game
