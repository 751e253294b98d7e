#pragma once
// BotPlayer: plays the race by itself for testing, balancing and the
// autopilot. Each gear (and the launch) is played correctly with probability
// `successRate`, drawn anew at every gear event: a correct gear revs to the
// green zone's lower edge and shifts inside it; a wrong one taps in the green
// during the countdown only, and shifts as soon as the needle reaches a red
// zone. In the highest unlocked gear it plays the nitrous instead: each pass
// of the needle through the nitrous window with a burn ready is one chance,
// hit with the same probability. A hit taps a little inside the window, as a
// player who watches the arc; a miss taps late, once the needle has left the
// window, and the tap does nothing. It acts once per physics step through the
// car's public operations; while the car holds its shift input back (the
// first-run tutorial) it does neither.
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
  void Draw();  // a new gear: its shift is drawn anew, and so is the next nitrous chance
  void Shift(VehicleController& car);
  void PlayNitrous(VehicleController& car);  // in the highest unlocked gear

  engine::Ref<VehicleController> _vehicleController;
  engine::Ref<GameManager> _gameManager;
  engine::Ref<GameController> _gameController;
  bool _willSuccessInActiveGear = false;
  bool _nitrousChance = false;  // the needle is in the window with a burn ready, and the chance was drawn
  bool _willHitNitrous = false;
};

}  // namespace game
