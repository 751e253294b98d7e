#pragma once
// BotPlayer: plays the race by itself for testing, balancing and the
// autopilot. Each gear (and the launch) is played correctly with probability
// `successRate`, drawn anew at every gear event: a correct gear revs to the
// green zone's lower edge and shifts inside it; a wrong one taps in the green
// during the countdown only, and shifts as soon as the needle reaches a red
// zone. It acts once per physics step through the car's public operations and
// never fires the nitrous; while the car holds its shift input back (the
// first-run tutorial) it does not shift either.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/vehicle/vehicle_controller.h"

namespace game {

class BotPlayer final : public engine::Component {
 public:
  float successRate = 0.5f;  // 0…1: chance of playing a gear correctly
  float TimeScale = 0.0f;    // 0…3: the game's time scale from the first frame (0 freezes it)

  bool willSucceedInActiveGear() const { return _willSuccessInActiveGear; }

  void Reflect(engine::Reflector& r) override;
  void Start() override;
  void FixedUpdate() override;

 private:
  void Draw() { _willSuccessInActiveGear = world().random.Value() <= successRate; }

  engine::Ref<VehicleController> _vehicleController;
  engine::Ref<GameManager> _gameManager;
  engine::Ref<GameController> _gameController;
  bool _willSuccessInActiveGear = false;
};

}  // namespace game
