#pragma once
// StageFader: fades a piece of the HUD out in some race stages and back in
// when the run moves on to another. The tachometer uses it to clear the lower
// half of the screen for the driver's flight, when there is nothing left to
// shift, and to come back with the next countdown; the distance panel stays
// out of the countdown, where the start gate already reads the distance.
// It starts in the state of the stage the run is in, without a fade.
//
// It needs a CanvasGroup on its object (its alpha is what fades) and a
// GameManager in the scene; without either it does nothing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "game/core/race_stage.h"

namespace game {

class StageFader final : public engine::Component {
 public:
  // --- Configuration
  std::vector<RaceStage> hiddenIn{RaceStage::Driver, RaceStage::Finished};  // the stages it is hidden in
  float fadeDuration = 0.35f;                                               // seconds of game time, each way

  // --- Lifecycle
  void Start() override;  // follows the race stage
  void Reflect(engine::Reflector& r) override;

 private:
  void OnRaceStatusChanged(RaceStage stage);
  float AlphaIn(RaceStage stage) const;

  engine::Ref<engine::CanvasGroup> _group;
};

}  // namespace game
