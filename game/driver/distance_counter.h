#pragma once
// DistanceCounter: the HUD label with the current run's distance, in feet
// from the first start line, rewritten every frame through the label's
// prefix and suffix (TextController). It runs in every stage; the driver's
// distance itself stops changing once the run is Finished. Without an active
// driver the label keeps its last text.
#include <string>

#include "engine/core/ref.h"
#include "game/core/game_controller.h"
#include "game/core/game_manager.h"
#include "game/core/text_controller.h"
#include "game/driver/distance_labels.h"

namespace game {

class DistanceCounter final : public TextController {
 public:
  // --- Settings (content fields)
  std::string counterFormat = "0.00";  // zeros: integer digits at least, decimals exactly (distance_labels.h)

  // --- Writing
  void UpdateField();  // the live distance, when there is an active driver

  // --- Lifecycle
  void Start() override;     // takes the session and the race stages
  void OnEnable() override;  // UpdateField, so a label just shown is right in its first frame
  void Update() override;    // UpdateField
  void Reflect(engine::Reflector& r) override;

 protected:
  engine::Ref<GameManager> _gameManager;
  engine::Ref<GameController> _gameController;

 private:
  const CounterFormat& Format();  // counterFormat parsed again only when it changed
  // The label of `feet` in `format`, written again only when either changed (a stopped car's is kept).
  const std::string& Label(float feet, const CounterFormat& format);

  std::string _parsedFormat;  // the counterFormat that _format was made from
  CounterFormat _format;
  bool _parsed = false;
  std::string _label;  // what Label wrote last, from these:
  float _labelFeet = 0.0f;
  CounterFormat _labelFormat;
  bool _labelled = false;
};

}  // namespace game
