#pragma once
// StageFader: fades a piece of the HUD out once the run reaches a race stage
// and back in when the next run's countdown begins. The tachometer uses it to
// clear the lower half of the screen for the driver's flight, when there is
// nothing left to shift.
//
// It needs a CanvasGroup on its object (its alpha is what fades) and a
// GameManager in the scene; without either it does nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "game/core/race_stage.h"

namespace game {

class StageFader final : public engine::Component {
 public:
  // --- Configuration
  RaceStage hideFrom = RaceStage::Driver;  // the first stage in which it is hidden
  float fadeDuration = 0.35f;              // seconds of game time, each way

  // --- Lifecycle
  void Start() override;  // follows the race stage
  void Reflect(engine::Reflector& r) override;

 private:
  void OnRaceStatusChanged(RaceStage stage);

  engine::Ref<engine::CanvasGroup> _group;
};

}  // namespace game
